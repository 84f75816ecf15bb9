/*
 * Reads the daily content into a DailySpec, checking values as it goes, so a spec that comes back
 * has passed every check here. Load opens the file and hands its root to Read, which takes the
 * prizes first and then the course; a broken rule is reported on the node that holds it.
 */
#include "gameplay/daily_spec.h"

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

std::vector<int> ReadPrizes(const platform::ContentNode& node) {
    node.ExpectArray();
    if (node.size() != DailySpec::kCalendarDays) node.Fail("the calendar has seven days");
    std::vector<int> prizes;
    for (size_t i = 0; i < node.size(); ++i) {
        prizes.push_back(node[i].Int(1, 1'000'000));
        // Equal neighbours pass: 100, 100, 150 is accepted, while 100, 90 fails at the second
        // entry.
        if (i > 0 && prizes[i] < prizes[i - 1])
            node[i].Fail("a day pays no less than the one before");
    }
    return prizes;
}

DailyCourseSpec ReadCourse(const platform::ContentNode& node) {
    DailyCourseSpec course;
    course.seed = static_cast<unsigned>(node["seed"].Int(0));
    // Read before the marks because their range hangs on it: a length of 600 allows marks from 50
    // to 550.
    course.length = node["length"].Float(600.0f, 20000.0f);
    const auto marks = node["marks"];
    marks.ExpectArray();
    if (marks.size() != DailySpec::kMarks) marks.Fail("the course of the day has three marks");
    for (size_t i = 0; i < marks.size(); ++i) {
        DistanceMark mark;
        mark.metres = marks[i]["metres"].Float(50.0f, course.length - 50.0f);
        mark.prize = marks[i]["prize"].Int(1, 1'000'000);
        if (!course.marks.empty() && mark.metres <= course.marks.back().metres)
            marks[i]["metres"].Fail("each mark lies further than the one before");
        course.marks.push_back(mark);
    }
    return course;
}

}  // namespace

DailySpec DailySpec::Read(const platform::ContentNode& root) {
    DailySpec spec;
    spec.prizes = ReadPrizes(root["reward"]["prizes"]);
    spec.course = ReadCourse(root["course"]);
    return spec;
}

DailySpec DailySpec::Load() {
    return Read(platform::ContentFile::Load(platform::Assets::ContentPath("daily.json")));
}
