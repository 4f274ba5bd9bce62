#pragma once

#include "bankslip/cnab_record.h"

#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

class TRUVeTitulo;

// The titles of a CNAB 240 return as read, before any of them reaches the component: a reader collects them
// all, so that a line that cannot be read refuses the file with the component as it was, and then applies
// them.
namespace talvex::bankslip {

// A title's segments besides T and U: mostly one or none, so the first is kept in place.
class SegmentosOutros240 {
public:
    void emplace_back(const CnabRecordLayout& layout, const QString& linha, int numeroLinha) {
        if (!m_primeiro)
            m_primeiro.emplace(layout, linha, numeroLinha);
        else
            m_mais.emplace_back(layout, linha, numeroLinha);
    }
    qsizetype size() const { return m_primeiro ? qsizetype(m_mais.size()) + 1 : 0; }
    bool empty() const { return !m_primeiro; }
    const CnabRecordReader& operator[](qsizetype i) const {
        return i == 0 ? *m_primeiro : m_mais[std::size_t(i - 1)];
    }

    class const_iterator {
    public:
        const_iterator(const SegmentosOutros240* s, qsizetype i) : m_s(s), m_i(i) {}
        const CnabRecordReader& operator*() const { return (*m_s)[m_i]; }
        const CnabRecordReader* operator->() const { return &(*m_s)[m_i]; }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const SegmentosOutros240* m_s;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::optional<CnabRecordReader> m_primeiro;
    std::vector<CnabRecordReader> m_mais;
};

struct RetornoTitulo240 {
    CnabRecordReader t;
    // The title's segment U, when the file has one.
    std::optional<CnabRecordReader> u;
    // The title's other segments the bank reads (W, Y), in file order.
    SegmentosOutros240 outros;
};

// Every detail between the headers and the trailers: each T opens a title, read through `segmentoT` with the
// fields `camposT` read once here; a U (read through `segmentoU`, every field the standard U carries) and any
// segment letter of `outros` (read through `layoutOutros`) belong to the title before them. Segments before
// the first T are skipped.
std::vector<RetornoTitulo240> coletarTitulos240(const QStringList& linhas, const CnabRecordLayout& segmentoT,
                                                std::initializer_list<const char*> camposT,
                                                const CnabRecordLayout& segmentoU, QStringView outros = {},
                                                const CnabRecordLayout* layoutOutros = nullptr);

// What TRUVeBancoClass::LerValoresSegmentoU takes from a segment U of `layout` (the standard U or a bank's
// changes to it), with the fields found once for the whole file and the values of the last title taken
// again where the line repeats them. One file's lines at a time.
class CamposU240 {
public:
    explicit CamposU240(const CnabRecordLayout& layout);
    void aplicar(TRUVeTitulo* titulo, const CnabRecordReader& u);
    static constexpr std::size_t kCampos = 10;

    // The field `c` of the segment as its kind reads it.
    double quantia(const CnabRecordReader& u, std::size_t) { return (*m_juros)(u); }
    Currency valor(const CnabRecordReader& u, std::size_t c) { return (*m_valores[c])(u); }
    QDate data(const CnabRecordReader& u, std::size_t c) { return (*m_datas[c])(u); }

private:
    std::optional<CnabCampoRepetido<double, &CnabRecordReader::amount>> m_juros;
    std::array<std::optional<CnabValorRepetido>, kCampos> m_valores;
    std::array<std::optional<CnabDataRepetida>, kCampos> m_datas;
};

// Reads each of the named fields once as its kind says, so that a value that cannot be read throws now.
void conferirCampos(const CnabRecordReader& r, const CnabRecordLayout& layout,
                    std::initializer_list<const char*> campos);

} // namespace talvex::bankslip
