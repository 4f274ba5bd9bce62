#pragma once

#include "bankslip/cnab_record.h"

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

// The titles of a CNAB 240 return as read, before any of them reaches the component: a reader collects them
// all, so that a line that cannot be read refuses the file with the component as it was, and then applies
// them.
namespace talvex::bankslip {

struct RetornoTitulo240 {
    CnabRecordReader t;
    // The title's segment U, when the file has one.
    std::optional<CnabRecordReader> u;
    // The title's other segments the bank reads (W, Y), in file order.
    std::vector<CnabRecordReader> outros;
};

// Every detail between the headers and the trailers: each T opens a title, read through `segmentoT` with the
// fields `camposT` read once here; a U (read through `segmentoU`, every field the standard U carries) and any
// segment letter of `outros` (read through `layoutOutros`) belong to the title before them. Segments before
// the first T are skipped.
std::vector<RetornoTitulo240> coletarTitulos240(const QStringList& linhas, const CnabRecordLayout& segmentoT,
                                                std::initializer_list<const char*> camposT,
                                                const CnabRecordLayout& segmentoU, QStringView outros = {},
                                                const CnabRecordLayout* layoutOutros = nullptr);

// Reads each of the named fields once as its kind says, so that a value that cannot be read throws now.
void conferirCampos(const CnabRecordReader& r, const CnabRecordLayout& layout,
                    std::initializer_list<const char*> campos);

} // namespace talvex::bankslip
