#pragma once

namespace talvex::app {

// The service-order lists' printouts: the orders, the promissory notes and the list, on the printout frame.
void InstalarRelatoriosServicos();

} // namespace talvex::app
