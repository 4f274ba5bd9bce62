#pragma once

class Tdm;

namespace talvex::app {

// The service-order lists' printouts: the orders, the promissory notes and the list, on the printout frame.
void InstalarRelatoriosServicos(Tdm& modulo);

} // namespace talvex::app
