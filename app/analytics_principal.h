#pragma once

#include <QString>

class TCustomIniFile;
class Tfrmprincipal;

namespace talvex::app {

// Usage reports of the run, when the installation names its analytics property and collection address
// (ini section ANALYTICS, keys PropertyID and URL): the session's start now, a page view for the main window
// and each menu screen, and the session's end when the window closes. The service sees a local pseudonym of
// the user, never the user name.
void LigarAnalytics(Tfrmprincipal& principal, TCustomIniFile& ini);

} // namespace talvex::app
