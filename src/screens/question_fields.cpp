/*
 * Builds, at compile time, one field-editor record set for each of the thirteen question pages and
 * hands them out by question number. field_set fills every field of a page from one entry kind,
 * width, hook and list of positions and value pointers, then links the fields into a wrapping
 * cycle; column lays positions out one under another. Each field points straight at a member of
 * g_feedback_answers, so editing a page writes the shared answers directly, and the rating and
 * choice pages carry their range-check hooks.
 */
#include "screens/question_fields.h"

#include <array>
#include <cstddef>

#include "screens/feedback_answers.h"
#include "screens/range_checks.h"

namespace {

// A reference to the global answers that can be used in constant expressions because the object
// has static storage, so the sets below can take its members' addresses at compile time.
constexpr FeedbackAnswers& a = g_feedback_answers;

struct At {
    int16_t x;
    int16_t y;
};

// Ratings and choices take digits only; comments and the address any
// character.
enum class Entry { kNumber, kText };

// A page's fields in order, linked the same way on every page: Up and
// Shift+Tab go to the field before, Down and Tab to the one after (both
// wrapping), Enter to the one after and on the last field ends the page.
// A page of one field has nowhere to go but out: only Enter (ending the
// page) does anything. Left and Right move the cursor in text and do nothing
// in numbers.
template <std::size_t N>
constexpr std::array<Field, N + 1> field_set(Entry entry, int16_t width,
                                             const std::array<At, N>& at,
                                             const std::array<void*, N>& values,
                                             PostEditHook check) {
    // Value-initialised, so the trailing record at index N is all zero apart from the width set
    // below.
    std::array<Field, N + 1> set{};
    // The largest set here has 13 fields, so the count fits in int16_t.
    const auto n = static_cast<int16_t>(N);
    for (int16_t k = 0; k < n; ++k) {
        Field& f = set[static_cast<std::size_t>(k)];
        f.width = width;
        f.x = at[static_cast<std::size_t>(k)].x;
        f.y = at[static_cast<std::size_t>(k)].y;
        f.any_char = entry == Entry::kText ? 1 : 0;
        f.ink = kQuestionInk;
        f.paper = kQuestionPaper;
        f.type = entry == Entry::kText ? FT_TEXT : FT_INT;
        f.pre_edit = nullptr;
        f.post_edit = check;
        f.decimals = 0;
        f.font = kQuestionFont;
        f.value = values[static_cast<std::size_t>(k)];
        f.right = f.left = entry == Entry::kText ? NAV_CURSOR : NAV_NONE;
        if (n == 1) {
            f.up = f.down = f.tab = f.back_tab = NAV_NONE;
            f.enter = NAV_DONE;
        } else {
            // Worked for N = 4: field 0 links back to 3 and on to 1, and field 3 links back to 2
            // and on to 0, while its Enter becomes NAV_DONE instead of 0.
            const auto before = static_cast<int16_t>(k == 0 ? n - 1 : k - 1);
            const auto after = static_cast<int16_t>(k == n - 1 ? 0 : k + 1);
            f.up = f.back_tab = before;
            f.down = f.tab = after;
            f.enter = k == n - 1 ? NAV_DONE : after;
        }
        f.flags = 0;
    }
    // The end marker that tells the editor where the set stops; its other members stay zero.
    set[N].width = kFieldSetEnd;
    return set;
}

// Fields one under another at the same x.
template <std::size_t N>
constexpr std::array<At, N> column(int16_t x, const std::array<int16_t, N>& ys) {
    std::array<At, N> at{};
    for (std::size_t k = 0; k < N; ++k)
        at[k] = {x, ys[k]};
    return at;
}

constexpr int16_t kRatingX = 330;
constexpr int16_t kRatingWidth = 2;
constexpr int16_t kChoiceWidth = 1;
constexpr int16_t kCommentX = 40;
constexpr int16_t kCommentWidth = 35;
constexpr int16_t kAddressX = 105;
constexpr int16_t kAddressWidth = 27;

// Rating pages place their two-digit fields 32 pixels apart at x 330; the comment pages below use
// 20-pixel steps at x 40.
constexpr auto kQuest1 = field_set<4>(
    Entry::kNumber, kRatingWidth, column<4>(kRatingX, {128, 160, 192, 224}),
    {&a.ratings_extra[0], &a.ratings_extra[1], &a.ratings_showroom[0], &a.ratings_showroom[1]},
    check_rating);

constexpr auto kQuest2 =
    field_set<5>(Entry::kNumber, kRatingWidth, column<5>(kRatingX, {128, 160, 192, 224, 256}),
                 {&a.ratings_showroom[0], &a.ratings_showroom[1], &a.ratings_showroom[2],
                  &a.ratings_showroom[3], &a.ratings_showroom[4]},
                 check_rating);

constexpr auto kQuest3 =
    field_set<3>(Entry::kNumber, kRatingWidth, column<3>(kRatingX, {128, 160, 192}),
                 {&a.ratings_drive[0], &a.ratings_drive[1], &a.ratings_drive[2]}, check_rating);

constexpr auto kQuest4 =
    field_set<6>(Entry::kText, kCommentWidth, column<6>(kCommentX, {126, 146, 166, 186, 206, 226}),
                 {a.comment_lines[0], a.comment_lines[1], a.comment_lines[2], a.comment_lines[3],
                  a.comment_lines[4], a.comment_lines[5]},
                 nullptr);

// Single-field pages pass a braced list holding one element for both the position array and the
// value array.
constexpr auto kQuest5 = field_set<1>(Entry::kNumber, kChoiceWidth, {{{235, 66}}},
                                      {&a.obtained_from}, check_obtained_from);

// Two digit places hold 0-99: no range check is needed.
constexpr auto kQuest6 = field_set<1>(Entry::kNumber, 2, {{{100, 83}}}, {&a.share_count}, nullptr);

constexpr auto kQuest7 =
    field_set<1>(Entry::kText, kCommentWidth, {{{kCommentX, 166}}}, {a.one_line_comment}, nullptr);

constexpr auto kQuest8 = field_set<1>(Entry::kNumber, kChoiceWidth, {{{120, 66}}},
                                      {&a.purchase_plan}, check_purchase_plan);

constexpr auto kQuest9 =
    field_set<5>(Entry::kNumber, kRatingWidth, column<5>(kRatingX, {146, 178, 210, 242, 274}),
                 {&a.ratings_makers[0], &a.ratings_makers[1], &a.ratings_makers[2],
                  &a.ratings_makers[3], &a.ratings_makers[4]},
                 check_rating);

constexpr auto kQuest10 =
    field_set<1>(Entry::kNumber, kChoiceWidth, {{{160, 49}}}, {&a.age_group}, check_age_group);

constexpr auto kQuest11 =
    field_set<3>(Entry::kText, kCommentWidth, column<3>(kCommentX, {126, 146, 166}),
                 {a.comment_lines[6], a.comment_lines[7], a.comment_lines[8]}, nullptr);

// Thirteen one-digit choice fields, 16 pixels apart except for the step from 288 to 320 before the
// last two.
constexpr auto kQuest12 = field_set<13>(
    Entry::kNumber, kChoiceWidth,
    column<13>(kRatingX, {128, 144, 160, 176, 192, 208, 224, 240, 256, 272, 288, 320, 336}),
    {&a.equipment[0], &a.equipment[1], &a.equipment[2], &a.equipment[3], &a.equipment[4],
     &a.equipment[5], &a.equipment[6], &a.equipment[7], &a.equipment[8], &a.equipment[9],
     &a.equipment[10], &a.equipment[11], &a.equipment[12]},
    check_equipment);

// The address fields are bound in the order the response letter prints them: name, street, then
// city, state and zip.
constexpr auto kQuest13 =
    field_set<6>(Entry::kText, kAddressWidth, column<6>(kAddressX, {80, 96, 112, 128, 144, 160}),
                 {a.first_name, a.last_name, a.street, a.city, a.state, a.zip}, nullptr);

// Index k holds the set of question k + 1; the pointers stay valid for the program's life because
// the arrays are namespace-scope constants.
constexpr std::array<const Field*, kQuestionCount> kSets = {
    kQuest1.data(),  kQuest2.data(),  kQuest3.data(),  kQuest4.data(), kQuest5.data(),
    kQuest6.data(),  kQuest7.data(),  kQuest8.data(),  kQuest9.data(), kQuest10.data(),
    kQuest11.data(), kQuest12.data(), kQuest13.data(),
};

}  // namespace

const Field* question_field_set(int question) {
    // Anything outside 1 to kQuestionCount, zero and negatives included, yields null instead of
    // indexing kSets.
    if (question < 1 || question > kQuestionCount) return nullptr;
    return kSets[static_cast<std::size_t>(question - 1)];
}
