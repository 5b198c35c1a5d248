#pragma once
// A course of any challenge type, as far as the report needs to know it: each course component
// also derives from this, so the report finds the running one whatever its type.
#include "game/quests/CourseStatus.h"

class ReportedCourse {
public:
    virtual ~ReportedCourse() = default;
    virtual CourseStatus courseStatus() const = 0;

protected:
    ReportedCourse() = default;
    ReportedCourse(const ReportedCourse&) = default;
    ReportedCourse& operator=(const ReportedCourse&) = default;
};
