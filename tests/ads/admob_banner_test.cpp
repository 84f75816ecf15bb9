/*
 * Drives a single banner unit through its statuses on the scripted network and checks what each
 * Show or Hide does to its status, its view and its events. Drive brings the banner to a starting
 * point, the test makes one request, and the network's record tells whether a view was made or
 * destroyed. Outcomes reported by the network are delivered by running a frame. Every Show from
 * NotShowing makes a new view, and notices for a view that was hidden are dropped.
 */
#include "ads/admob_banner.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "platform/ads/banner_view.h"

using platform::AdFormat;
using Quillon::AdMobIntegration::AdmobBanner;
using Quillon::AdMobIntegration::BannerStatus;

namespace {

// Fresh and AfterFailedLoad share the status NotShowing but differ in what the banner holds: after
// a failed load the dead view is still there until the next Show or DestroyAd.
enum class Start { Fresh, AfterFailedLoad, Loading, Showing };
enum class Request { Show, Hide };

const char* Name(Start s) {
    switch (s) {
        case Start::Fresh:
            return "NotShowing";
        case Start::AfterFailedLoad:
            return "NotShowing after a failed load";
        case Start::Loading:
            return "Loading";
        case Start::Showing:
            return "Showing";
    }
    return "?";
}

// The banner is a member of the derived fixture, so it is built after the network is installed and
// destroyed before the base fixture empties the managers.
class AdmobBannerTest : public AdsTest {
  protected:
    AdmobBanner banner{"banner-unit", platform::AdPosition::Top, platform::AdSize::Banner()};

    // Expects a banner in NotShowing, since Show makes no new view in the other statuses and
    // LastLoad would then name an older one. For Loading the network is left silent and just a
    // frame passes.
    void Drive(Start start) {
        if (start == Start::Fresh) return;
        banner.Show();
        platform::AdId view = fake.LastLoad(AdFormat::Banner);
        if (start == Start::AfterFailedLoad) fake.FailLoad(view);
        if (start == Start::Showing) fake.CompleteLoad(view);
        Frames(1);
    }
};

}  // namespace

TEST_F(AdmobBannerTest, ShowAndHideInEveryStatus) {
    struct Row {
        Start start;
        Request request;
        BannerStatus after;
        int newViews;
        int hides;
        bool oldViewDestroyed;
        bool holdsView;
    };
    // For example, Show after a failed load destroys the old view and makes one new one without
    // raising OnHide, while Hide during a load destroys the view and raises OnHide once.
    const Row rows[] = {
        {Start::Fresh, Request::Show, BannerStatus::Loading, 1, 0, false, true},
        {Start::Fresh, Request::Hide, BannerStatus::NotShowing, 0, 0, false, false},
        {Start::AfterFailedLoad, Request::Show, BannerStatus::Loading, 1, 0, true, true},
        {Start::AfterFailedLoad, Request::Hide, BannerStatus::NotShowing, 0, 0, false, true},
        {Start::Loading, Request::Show, BannerStatus::Loading, 0, 0, false, true},
        {Start::Loading, Request::Hide, BannerStatus::NotShowing, 0, 1, true, false},
        {Start::Showing, Request::Show, BannerStatus::Showing, 0, 0, false, true},
        {Start::Showing, Request::Hide, BannerStatus::NotShowing, 0, 1, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.start)) +
                     (row.request == Request::Show ? " + Show" : " + Hide"));
        // The same banner serves every row. Hide returns it to NotShowing but leaves the view of a
        // failed load in place, so DestroyAd is needed too.
        banner.Hide();
        banner.DestroyAd();
        Drive(row.start);
        // Zero stands for no view, and the check for destruction is then skipped.
        platform::AdId oldView = banner.adUnit ? banner.adUnit->id() : 0;
        int viewsBefore = fake.LoadCount(AdFormat::Banner);
        int hides = 0;
        auto handle = banner.OnHide.Add([&] { ++hides; });

        row.request == Request::Show ? banner.Show() : banner.Hide();

        EXPECT_EQ(banner.Status, row.after);
        EXPECT_EQ(fake.LoadCount(AdFormat::Banner) - viewsBefore, row.newViews);
        EXPECT_EQ(hides, row.hides);
        if (oldView) {
            EXPECT_EQ(fake.IsDestroyed(oldView), row.oldViewDestroyed);
        }
        EXPECT_EQ(banner.adUnit != nullptr, row.holdsView);
        // The handler refers to this pass's local counter, so it must go before the next row uses
        // the banner.
        banner.OnHide.Remove(handle);
    }
}

TEST_F(AdmobBannerTest, AViewIsMadeWithTheUnitsIdSizeAndPosition) {
    banner.Show();
    auto loads = fake.loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].unitId, "banner-unit");
    EXPECT_EQ(loads[0].position, platform::AdPosition::Top);
    EXPECT_EQ(loads[0].size, platform::AdSize::Banner());
}

TEST_F(AdmobBannerTest, ViewNotificationsBecomeTheUnitsOwn) {
    int shows = 0, impressions = 0, clicks = 0;
    std::string failure;
    banner.OnShow += [&] { ++shows; };
    banner.OnAdImpressionRecorded += [&] { ++impressions; };
    banner.OnAdClicked += [&] { ++clicks; };
    banner.OnAdLoadFailed += [&](const std::string& error) { failure = error; };

    banner.Show();
    platform::AdId first = fake.LastLoad(AdFormat::Banner);
    fake.FailLoad(first, "Network error.", 2);
    Frames(1);
    EXPECT_EQ(banner.Status, BannerStatus::NotShowing);
    EXPECT_EQ(failure, "Code: 2, Message: Network error.");

    banner.Show();
    platform::AdId second = fake.LastLoad(AdFormat::Banner);
    EXPECT_NE(second, first) << "a new view for every show from NotShowing";
    // The three notices are reported in a row and delivered together by one frame.
    fake.CompleteLoad(second);
    fake.Impression(second);
    fake.Click(second);
    Frames(1);
    EXPECT_EQ(banner.Status, BannerStatus::Showing);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(clicks, 1);

    banner.Hide();
    fake.CompleteLoad(second);  // late news for a view that is gone
    fake.Click(second);
    Frames(1);
    EXPECT_EQ(banner.Status, BannerStatus::NotShowing);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(clicks, 1);
}

// Uses the plain fixture because the banner has to die inside the test. The counter and the view
// id live outside the inner scope so that they can be checked, and written by OnHide, once the
// banner is destroyed.
TEST_F(AdsTest, ADiscardedBannerHidesItself) {
    int hides = 0;
    platform::AdId view;
    {
        AdmobBanner banner("unit", platform::AdPosition::Bottom, platform::AdSize::Banner());
        banner.OnHide += [&] { ++hides; };
        banner.Show();
        view = fake.LastLoad(AdFormat::Banner);
    }
    EXPECT_TRUE(fake.IsDestroyed(view));
    EXPECT_EQ(hides, 1);
}
