// Every item of the menus chosen once with each kind of window the active one, as a
// user would: each popup brought up to date first, the enabled items sent through the
// command routing, every dialog they open cancelled and every window they open closed
// again. The walk runs with no document, on the sample, and on the sample after a
// primer search. Nothing may crash, hang, leave a window that cannot be closed, be
// enabled with no target that takes it, or be disabled only because no target knows
// it; every shortcut of the active window's table has a target too.
#include "walk_fixture.h"

namespace {

using MenuWalkTest = WalkFixture;

TEST_F(MenuWalkTest, WithoutADocument) {
    WalkIn(State::noDocument, {kWithoutDocument});
}

TEST_F(MenuWalkTest, OnTheSampleWithItsFirstWindowAndHalfTheAnalysisWindows) {
    WalkIn(State::sample, {std::span(&kDocumentWindow, 1), kFirstAnalyses});
}

TEST_F(MenuWalkTest, OnTheSampleWithTheOtherAnalysisWindows) {
    WalkIn(State::sample, {kOtherAnalyses});
}

TEST_F(MenuWalkTest, OnTheSampleWithTheEditorsRestrictionWindowsAndDatabase) {
    WalkIn(State::sample, {kOtherSampleWindows});
}

TEST_F(MenuWalkTest, AfterASearchWithEachResultWindow) {
    WalkIn(State::searched, {kSearchWindows});
}

TEST_F(MenuWalkTest, AfterASearchWithTheFirstWindowAndHalfTheAnalysisWindows) {
    WalkIn(State::searched, {std::span(&kDocumentWindow, 1), kFirstAnalyses});
}

TEST_F(MenuWalkTest, AfterASearchWithTheOtherAnalysisWindows) {
    WalkIn(State::searched, {kOtherAnalyses});
}

}  // namespace
