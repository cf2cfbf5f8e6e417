/*
 * A test double for Navigator: each request is counted or appended to a public field for a test to
 * check, and sizeInEffect returns whatever the test stored in size.
 */
#pragma once

#include "platform/navigator.h"

#include <vector>

namespace zelvora {

/// A navigator that records what the windows asked for, and opens nothing.
class FakeNavigator : public Navigator {
public:
    void showStudy() override { ++studyRequests; }
    // The viewer is stored as its number, so Viewer::Syntax records 6.
    void showViewer(Viewer viewer) override { viewers.push_back(static_cast<int>(viewer)); }
    void showFunctionStudy() override { ++functionStudyRequests; }
    void quit() override { ++quitRequests; }
    SizeInEffect sizeInEffect() const override { return size; }
    void chooseSize(SizeChoice choice) override { sizeChoices.push_back(choice); }

    int studyRequests = 0;
    int quitRequests = 0;
    int functionStudyRequests = 0;
    std::vector<int> viewers;
    std::vector<SizeChoice> sizeChoices;
    SizeInEffect size;
};

} // namespace zelvora
