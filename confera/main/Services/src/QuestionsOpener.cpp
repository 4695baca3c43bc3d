/*
 * Stores the function that opens the questions window and reports whether there was one to run.
 */
#include "confera_services/QuestionsOpener.h"

namespace confera {

namespace {
std::function<void()>& questionsOpenerSlot() {
    static std::function<void()> opener;
    return opener;
}
}  // namespace

void setQuestionsOpener(std::function<void()> opener) { questionsOpenerSlot() = std::move(opener); }

bool openQuestions() {
    // Runs a copy, so an opener that replaces itself does not destroy the function being executed.
    const std::function<void()> opener = questionsOpenerSlot();
    if (!opener)
        return false;
    opener();
    return true;
}

}  // namespace confera
