#include "calculus/study.h"

namespace zelvora::calculus {

FunctionStudy studyFunction(const std::string& expression, double xmin, double xmax, bool degrees,
                            const StudyOptions&)
{
    FunctionStudy study;
    study.expression = expression;
    study.xmin = xmin;
    study.xmax = xmax;
    study.degrees = degrees;
    study.complete = false;
    return study;
}

} // namespace zelvora::calculus
