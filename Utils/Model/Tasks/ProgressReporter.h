#pragma once

class Task;

// A display of a task's progress (a progress bar, a progress text). It also names the two
// sets of flags a task carries for the displays and the task sheets.
class ProgressReporter {
public:
    // Which progress controls a task sheet shows (bits).
    enum ProgressReportOption : int {
        ProgressBar = 2,
        ProgressText = 4,
        PlainTextProgressDialog = 8,  // a plain text dialog in place of the sheet
        DefaultProgressReportOptions = 3,
    };

    // In which products a progress sheet is shown for the task (bits); none by default.
    enum ShowProgressContext : int {
        NoProgressSheet = 0,
        ShowOutsideMonitoring = 2,
        ShowInMonitoring = 4,
    };

    virtual ~ProgressReporter() = default;

    // Shows the task's progress.
    virtual void update(const Task& task) = 0;
    // Clears the display.
    virtual void clear(const Task& task) = 0;

protected:
    ProgressReporter() = default;
    ProgressReporter(const ProgressReporter&) = default;
    ProgressReporter& operator=(const ProgressReporter&) = default;
};
