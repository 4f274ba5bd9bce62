#pragma once

class QCoreApplication;
class QEvent;
class QObject;

namespace talvex::ui {

// What the user did not choose never changes a value. Installed on the application, it watches every event:
// - the mouse wheel over a closed combo box, or over a spin or date box without the focus, scrolls the form
//   under it instead of changing the value;
// - a date typed into a date box ("dd/MM/yyyy", with or without a time after it) is taken as typed: the
//   digits, with their separators, replace the shown date's from the day on ("15" the day, "1503" the day
//   and the month, eight digits the whole date), never section by section (which clamped 31 to the shown
//   month's last day and dropped a day the shown month lacks). A date that does not exist is refused with a
//   message when the box is left, and the box keeps its value. Bound date boxes (TDBDateEdit) do the same
//   their own way, naming their label.
void InstalarControlesEstaveis(QCoreApplication& app);

// The handling above for one event of one receiver; true when the event was consumed.
bool TratarControleEstavel(QObject* receiver, QEvent* event);

} // namespace talvex::ui
