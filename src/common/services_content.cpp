/*
 * Reads two links out of services.json into a plain struct. LoadDefault finds and parses the file,
 * then hands its root node to Read.
 */
#include "common/services_content.h"

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

ServicesContent ServicesContent::Read(const platform::ContentNode& root) {
    ServicesContent services;
    services.privacyPolicy = root["privacyPolicy"].String();
    services.otherGamesCatalogue = root["otherGamesCatalogue"].String();
    return services;
}

ServicesContent ServicesContent::LoadDefault() {
    return Read(platform::ContentFile::Load(platform::Assets::ContentPath("services.json")));
}
