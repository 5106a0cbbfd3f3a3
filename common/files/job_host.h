#pragma once
#include <QString>
#include <functional>

#include "job_steps.h"
#include "listing_message.h"

namespace kvero {

// What a long job (a run, an undo) asks of the window that started it: its
// steps, a yes/no question and a message. The job may run on a thread of its
// own; a question or a message returns once the user has answered or closed
// it. An empty question is answered no; an empty message is not shown.
struct JobHost {
    JobSteps steps;
    std::function<bool(const QString& question)> confirm;
    std::function<void(const ListingMessage& message)> tell;

    bool ask(const QString& question) const { return confirm && confirm(question); }
    void show(const ListingMessage& message) const
    {
        if (tell) tell(message);
    }
};

}  // namespace kvero
