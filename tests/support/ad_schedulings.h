#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/local_ad_network.h"

/// Both ways the house ad network can run its timers, for tests that run with each.
inline auto AdSchedulings() {
    return testing::Values(platform::LocalAdNetwork::Scheduling::WorkerThread,
                           platform::LocalAdNetwork::Scheduling::MainThread);
}

inline std::string AdSchedulingName(
    const testing::TestParamInfo<platform::LocalAdNetwork::Scheduling>& info) {
    return info.param == platform::LocalAdNetwork::Scheduling::WorkerThread ? "WorkerThread"
                                                                            : "MainThread";
}
