#pragma once

#include "platform/navigator.h"

#include <vector>

namespace zelvora {

/// A navigator that records what the window asked for.
class FakeNavigator : public Navigator {
public:
    void showStudy() override { ++studyRequests; }
    void showViewer(int formNumber) override { viewers.push_back(formNumber); }
    void showFunctionStudy() override { ++functionStudyRequests; }
    void quit() override { ++quitRequests; }

    int studyRequests = 0;
    int quitRequests = 0;
    int functionStudyRequests = 0;
    std::vector<int> viewers;
};

} // namespace zelvora
