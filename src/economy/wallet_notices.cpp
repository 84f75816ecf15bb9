/*
 * Looks the notices up in the running engine on each call.
 */
#include "economy/wallet_notices.h"

#include "platform/core/engine.h"

WalletNotices& WalletNotices::Current() {
    return platform::Engine::Current().Module<WalletNotices>();
}
