/*
 * Judges a stored pack against its curve and renders the README's table from the same data. The
 * check splits the curve into chapters, reloads and grades the boards in catalogue order, then
 * compares counts, first appearances, grade steps and medians. A level is known here by its place
 * in that list, counted from 1, not by the number in its entry. Rendering must give the same text
 * for the same levels, because the check renders the table afresh and compares whole texts.
 */
#include "tools/lib/PackRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/services/Json.h"
#include "game/board/BoardRules.h"
#include "tools/lib/Documents.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Shapes.h"

namespace Brisvan::Tools {

namespace {

// Sorts its own copy, so the caller's grades keep level order. An even count averages the middle
// two: 10, 20, 25, 40 gives 22.5. An empty list gives 0.
double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// to_string writes six decimals, which are then cut: 22.500000 becomes 22.5, and 40.000000 becomes
// 40. The decimal point stops the erase, so zeros of the whole part stay.
std::string Number(double value) {
    const double rounded = std::round(value * 10) / 10;
    std::string text = std::to_string(rounded);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// "7 × 7" or "6 × 6, 6 × 7" in order of first appearance.
std::string Boards(const std::vector<PackLevel>& levels, int first, int count) {
    std::vector<std::string> sizes;
    // first counts from 1, the index from 0. The second bound matters when the curve makes more
    // levels than the pack holds: only boards that exist are listed.
    for (int i = first - 1; i < first - 1 + count && i < static_cast<int>(levels.size()); ++i) {
        const BData& b = levels[static_cast<std::size_t>(i)].board;
        const std::string size = std::to_string(b.h) + " × " + std::to_string(b.v);
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    std::string text;
    for (const std::string& size : sizes)
        text += (text.empty() ? "" : ", ") + size;
    return text;
}

struct Ideas {
    int diagonal = 0, junction = 0, fixed = 0, obstacle = 0; // first level with each; 0: none
};

Ideas FirstIdeas(const std::vector<PackLevel>& levels) {
    Ideas ideas;
    // Levels are visited in rising order, so the first hit stands; 0 can mean none because levels
    // start at 1.
    auto note = [](int& first, bool has, int level) {
        if (has && first == 0) first = level;
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        for (const SlotRecord& slot : SlotsOf(levels[i].board)) {
            const int straight = RightPointCount(slot.Flags), diagonal = DiagonalPointCount(slot.Flags);
            note(ideas.diagonal, diagonal > 0, level);
            // Straight and diagonal stubs count together: two straight and one diagonal already
            // make a junction.
            note(ideas.junction, straight + diagonal >= 3, level);
            note(ideas.obstacle, slot.Type == SlotType::Obstacle, level);
            // A static obstacle counts only as an obstacle, so it cannot pass for the first fixed
            // tile.
            note(ideas.fixed, slot.IsStatic && slot.Type != SlotType::Obstacle, level);
        }
    }
    return ideas;
}

} // namespace

// Catalogue order becomes level order. Grades are worked out anew from the boards, and the first
// document that cannot be read or graded ends the whole read, so success means every entry has its
// grade.
engine::Result<std::vector<PackLevel>> ReadGradedPack(const std::filesystem::path& folder) {
    using Levels = engine::Result<std::vector<PackLevel>>;
    auto text = ReadTextFile(folder / "classicinfo.json");
    if (!text.ok()) return Levels::Fail(text.error());
    auto entries = JSONHelper::FromJson<LData>(text.value());
    if (!entries.ok()) return Levels::Fail("classicinfo.json: " + entries.error());
    std::vector<PackLevel> levels;
    for (const LData& entry : entries.value()) {
        auto board = ReadBoardFile(folder / "Classic" / (entry.p + ".json"));
        if (!board.ok()) return Levels::Fail("Classic/" + entry.p + ".json: " + board.error());
        auto grade = GradeBoard(StateOf(board.value()));
        if (!grade.ok()) return Levels::Fail("Classic/" + entry.p + ".json: " + grade.error());
        levels.push_back({entry, std::move(board).value(), grade.value().grade});
    }
    return levels;
}

std::string CurveTable(const Curve& curve, const std::vector<PackLevel>& levels) {
    std::map<int, std::string> tutorials; // first level of a range -> its idea
    int level = 1;
    for (const CurveRange& range : curve.ranges) {
        if (!range.tutorial.empty()) tutorials[level] = range.tutorial;
        // The same clamped count as in Chapters keeps these keys on the chapters' numbering:
        // ranges of 5 and 10 levels start at 1 and 6.
        level += std::max(range.levels, 0);
    }
    std::string table =
        "| chapter | levels | boards | tutorial pages | grades (least, median, most) | the grade "
        "of each level, in order |\n|---|---|---|---|---|---|\n";
    const std::vector<Chapter> chapters = Chapters(curve);
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const Chapter& chapter = chapters[c];
        std::vector<int> grades;
        for (int i = chapter.first - 1;
             i < chapter.first - 1 + chapter.levels && i < static_cast<int>(levels.size()); ++i)
            grades.push_back(levels[static_cast<std::size_t>(i)].grade);
        std::string pages;
        for (const auto& [at, idea] : tutorials)
            if (at >= chapter.first && at < chapter.first + chapter.levels)
                pages += (pages.empty() ? "" : "; ") + std::to_string(at) + ": " + idea;
        std::string each;
        for (int g : grades)
            each += (each.empty() ? "" : " ") + std::to_string(g);
        // Taken from the curve, not the pack: first 26 with 25 levels shows 26–50 even if fewer
        // boards were read.
        const int last = chapter.first + chapter.levels - 1;
        table +=
            "| " + std::to_string(c + 1) + ". " + (chapter.title.empty() ? "(untitled)" : chapter.title) +
            " | " + std::to_string(chapter.first) + "–" + std::to_string(last) + " | " +
            Boards(levels, chapter.first, chapter.levels) + " | " + (pages.empty() ? "—" : pages) + " | ";
        // With no grades min_element would return the end, which must not be read; the cell stays
        // empty.
        if (!grades.empty())
            table += std::to_string(*std::min_element(grades.begin(), grades.end())) + ", " +
                     Number(Median(grades)) + ", " +
                     std::to_string(*std::max_element(grades.begin(), grades.end()));
        table += " | " + each + " |\n";
    }
    // PackLevel keeps only the grade, so each board is graded again for its guesses. Every board
    // passed in must be one that GradeBoard accepts, as those from ReadGradedPack and BuildPack
    // are.
    int guessing = 0;
    for (const PackLevel& l : levels)
        guessing += GradeBoard(StateOf(l.board)).value().guesses > 0;
    table += "\nLevels that need a guess to finish: " + std::to_string(guessing) + ".\n";
    return table;
}

// Replaces the text from the begin marker through the end marker and keeps the rest. With the
// markers in place, a second run with the same table changes nothing, which lets CheckCurve use it
// as a comparison.
std::string WithTable(const std::string& readme, const std::string& table) {
    const std::string section = std::string(kTableBegin) + "\n\n" + table + "\n" + kTableEnd;
    const std::size_t begin = readme.find(kTableBegin), end = readme.find(kTableEnd);
    // With a marker missing, or the two in the wrong order, the section goes at the end, after a
    // blank line.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return readme + (readme.empty() || readme.back() == '\n' ? "" : "\n") + "\n" + section + "\n";
    return readme.substr(0, begin) + section + readme.substr(end + std::string(kTableEnd).size());
}

std::vector<Fault> CheckCurve(const std::filesystem::path& folder) {
    std::vector<Fault> faults;
    const std::string curveFile = (folder / "curve.json").string();
    auto text = ReadTextFile(curveFile);
    // Without a readable curve.json there is no curve to hold the pack to, which is not a fault.
    if (!text.ok()) return faults;
    auto curve = ParseCurve(text.value());
    if (!curve.ok()) {
        faults.push_back({FaultKind::BadDocument, curveFile, "not a curve document: " + curve.error()});
        return faults;
    }
    const std::vector<Chapter> chapters = Chapters(curve.value());
    // An empty curve leaves here too, which is what makes back() and front() below valid.
    if (std::none_of(chapters.begin(), chapters.end(), [](const Chapter& c) { return !c.title.empty(); }))
        return faults;
    auto levels = ReadGradedPack(folder);
    if (!levels.ok()) return faults; // the board checks name it
    const std::string catalogue = (folder / "classicinfo.json").string();
    const int count = static_cast<int>(levels.value().size());
    // The last chapter's final level: starting at 101 with 25 levels, the curve makes 125.
    const int promised = chapters.back().first + chapters.back().levels - 1;
    if (count < kPackMinLevels || count != promised)
        faults.push_back({FaultKind::FewLevels, catalogue,
                          std::to_string(count) + " levels; the curve makes " + std::to_string(promised) +
                              " and the pack holds " + std::to_string(kPackMinLevels) + " at least"});
    // Chapter starts are remembered so that the grade comparison below lets a new chapter begin
    // easier.
    std::set<int> starts;
    for (const Chapter& chapter : chapters) {
        starts.insert(chapter.first);
        if (chapter.levels < kChapterMinLevels || chapter.levels > kChapterMaxLevels)
            faults.push_back({FaultKind::ChapterSize, curveFile,
                              "chapter \"" + chapter.title + "\" holds " + std::to_string(chapter.levels) +
                                  " levels, not " + std::to_string(kChapterMinLevels) + " to " +
                                  std::to_string(kChapterMaxLevels)});
    }
    const Ideas ideas = FirstIdeas(levels.value());
    // The limit itself still passes: an idea due by level 20 may first appear at 20 but not at 21.
    // One that never appears has 0 and is reported too.
    for (const auto& [first, by, what] : {std::tuple{ideas.diagonal, kDiagonalsBy, "diagonals"},
                                          std::tuple{ideas.junction, kJunctionsBy, "junctions"},
                                          std::tuple{ideas.fixed, kStaticsBy, "fixed tiles"},
                                          std::tuple{ideas.obstacle, kStaticsBy, "obstacles"}})
        if (first == 0 || first > by)
            faults.push_back(
                {FaultKind::LateIdea, catalogue,
                 std::string(what) + " first appear " +
                     (first == 0 ? std::string("nowhere") : "at level " + std::to_string(first)) +
                     ", after level " + std::to_string(by)});
    const auto& l = levels.value();
    for (std::size_t i = 1; i < l.size(); ++i)
        if (!starts.contains(static_cast<int>(i) + 1) && l[i].grade < kGradeKeep * l[i - 1].grade)
            faults.push_back({FaultKind::GradeDrop, (folder / "Classic" / (l[i].entry.p + ".json")).string(),
                              "level " + std::to_string(i + 1) + " grades " + std::to_string(l[i].grade) +
                                  " after " + std::to_string(l[i - 1].grade) + ": more than a third lower"});
    // Levels past the end of the pack are left out; a chapter with none of its levels present has
    // median 0.
    auto chapterMedian = [&](const Chapter& chapter) {
        std::vector<int> grades;
        for (int i = chapter.first - 1; i < chapter.first - 1 + chapter.levels && i < count; ++i)
            grades.push_back(l[static_cast<std::size_t>(i)].grade);
        return Median(grades);
    };
    const double firstMedian = chapterMedian(chapters.front()), lastMedian = chapterMedian(chapters.back());
    if (lastMedian < kCurveRise * firstMedian)
        faults.push_back({FaultKind::FlatCurve, curveFile,
                          "the last chapter's median grade " + Number(lastMedian) + " is under " +
                              Number(kCurveRise) + " times the first's, " + Number(firstMedian)});
    const std::string readmeFile = (folder / "README.md").string();
    // A missing README reads as empty text, to which WithTable adds a section, so it is reported
    // as stale.
    const std::string readme = ReadTextFile(readmeFile).value_or("");
    if (WithTable(readme, CurveTable(curve.value(), l)) != readme)
        faults.push_back(
            {FaultKind::StaleTable, readmeFile,
             "the curve table is not what the levels give: run brisvan2-levels curve " + folder.string()});
    return faults;
}

} // namespace Brisvan::Tools
