/*
 * Checks reading of JSON content through nodes that know their place in the file. Good values come
 * back typed, and a bad one raises an error that names the file, the path to the field and the
 * value found. Input that cannot be read at all, through broken JSON, too deep nesting or an
 * absent file, must end in the same error type.
 */
#include "platform/content/content_node.h"

#include <gtest/gtest.h>

using platform::ContentError;
using platform::ContentFile;

namespace {

// Runs a read and gives back its error text. Other exception types pass through and fail the test,
// and a read that succeeds gives a text that matches none of the expected fragments.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ContentNode, ReadsTypedValuesWithTheirDefaults) {
    auto root = ContentFile::Parse(
        R"({"cars":[{"price":1500,"mass":1.5,"colour":"#ff8000","start":[1,2]}]})", "cars.json");
    auto car = root["cars"][size_t{0}];
    // The argument here is the lowest value allowed, not a default; with a field name in front, as
    // in Int("missing", 7), the number is the fallback for an absent field.
    EXPECT_EQ(car["price"].Int(0), 1500);
    EXPECT_FLOAT_EQ(car["mass"].Float(0.1f), 1.5f);
    EXPECT_EQ(car["colour"].Colour(), platform::Color::FromHex(0xff8000));
    EXPECT_EQ(car["start"].Vec2(), (platform::Vector2{1, 2}));
    EXPECT_EQ(car.Int("missing", 7), 7);
    EXPECT_FALSE(car.Optional("missing").has_value());
}

TEST(ContentNode, ErrorsNameFileFieldAndValue) {
    // The order value is 2^64 - 5 and the big one is 2^63, so both fit an unsigned 64-bit number
    // but not a signed one.
    auto root = ContentFile::Parse(
        R"({"cars":[{"price":-5,"name":3,"colour":"orange","order":18446744073709551611,"big":9223372036854775808}]})",
        "cars.json");
    auto car = root["cars"][size_t{0}];
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    const Case cases[] = {
        {[&] { car["price"].Int(0); },
         "cars.json: cars[0].price: expected a whole number from 0 to"},
        {[&] { car["price"].Int(0); }, "(got -5)"},
        {[&] { car["name"].String(); }, "cars.json: cars[0].name: expected a text (got 3)"},
        {[&] { car["wheels"]; }, "cars.json: cars[0].wheels: a required field is missing"},
        {[&] { car["colour"].Colour(); }, "cars[0].colour: expected a colour"},
        {[&] { root["cars"][size_t{4}]; }, "cars: list index 4 is out of range"},
        // Above the signed 64-bit range: read signed, these were -5 and the lowest number.
        {[&] { car["order"].Int(); }, "cars[0].order: expected a whole number from"},
        {[&] { car["big"].Int(); }, "(got 9223372036854775808)"},
    };
    // Each expected text is only a fragment, so one read can be checked twice, as the price is:
    // once for its path and once for the value found.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.read).find(c.expected), std::string::npos) << ErrorOf(c.read);
}

TEST(ContentNode, DeepNestingIsRefusedWhileReading) {
    auto nested = [](int depth) {
        return R"({"maps":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // Deep enough to overflow the stack when the error message printed the value.
    EXPECT_NE(ErrorOf([&] {
                  ContentFile::Parse(nested(200000), "maps.json");
              }).find("maps.json: nested deeper than 64 levels"),
              std::string::npos);
    // 60 lists inside one object stay below the limit of 64, so parsing succeeds. The error then
    // comes from asking a list for a named field.
    auto fine = ContentFile::Parse(nested(60), "maps.json");
    EXPECT_NE(ErrorOf([&] { fine["maps"][size_t{0}]["ID"]; }).find("maps[0]: expected an object"),
              std::string::npos);
}

TEST(ContentNode, BrokenJsonNamesTheFile) {
    // The second was found by the content fuzzer: a number beyond a double's range came out as
    // the JSON reader's own exception, naming no file.
    for (const char* text :
         {"{\"a\": [1, 2", R"({"prices": [333333333333333333333E33333333333333333333]})"})
        EXPECT_NE(ErrorOf([&] {
                      ContentFile::Parse(text, "maps.json");
                  }).find("maps.json: not valid JSON"),
                  std::string::npos)
            << text;
    // An absent file has to raise ContentError as well, since ErrorOf catches nothing else.
    EXPECT_NE(ErrorOf([] {
                  ContentFile::Load("/nonexistent/missions.json");
              }).find("missions.json: cannot be read"),
              std::string::npos);
}
