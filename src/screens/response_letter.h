// The response letter: the feedback answers printed as a one-page letter to
// the maker, after the user confirms that the printer is ready.
#pragma once
#include <string>
#include <vector>

#include "screens/feedback_answers.h"

// Asks whether the printer is ready; if so, prints the letter of the answers
// as they stand now, dated today. Returns 27 either way. Nothing on the
// screen changes but for the dialogue, which puts back what it covered.
int print_letter();

// The letter's strings in the order they are printed, each sent after the
// five-space margin; the date is month (1-12), day and years since 1900.
std::vector<std::string> letter_strings(const FeedbackAnswers& answers, int month, int day,
                                        int years_since_1900);
