#pragma once

#include "bankslip/cnab_record.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>
#include <initializer_list>
#include <vector>

class TRUVeTitulo;

namespace talvex::bankslip {

// The text laid over the message fields of the record in their order, each taking as many characters as it
// holds; a field the table fixes (`preenche` says no) ends the text there.
inline void cnabMensagens(CnabRecordWriter& w, const CnabRecordLayout& layout,
                          std::initializer_list<const char*> ids, QStringView texto,
                          bool (*preenche)(const CnabRecordLayout&, const char*) = nullptr) {
    for (const char* id : ids) {
        if (texto.isEmpty() || (preenche && !preenche(layout, id)))
            break;
        const qsizetype tamanho = qMin<qsizetype>(layout.field(id).size, texto.size());
        w.set(id, texto.first(tamanho));
        texto = texto.sliced(tamanho);
    }
}

// The lines from `primeira` on, one a field, into the record's fields `ids` in their order, as many as both
// have; each line through `ajuste` when given.
inline void cnabLinhas(CnabRecordWriter& w, std::initializer_list<const char*> ids, const QStringList& linhas,
                       qsizetype primeira = 0, QString (*ajuste)(const QString&) = nullptr) {
    qsizetype i = primeira;
    for (const char* id : ids) {
        if (i >= linhas.size())
            break;
        w.set(id, ajuste ? ajuste(linhas.at(i)) : linhas.at(i));
        ++i;
    }
}

// The title's invoices three to a record with the fields of the standard invoices record (number, amount,
// issue date and key of each), numbered from `sequencial` on; none for a title without invoices.
std::vector<CnabRecordWriter> cnabNotasFiscais400(const CnabRecordLayout& layout, TRUVeTitulo* titulo,
                                                  qsizetype sequencial);

// A remittance record of a bank's table filled field by field where the table keeps the standard field as
// one the writer fills: a field it dropped, or made a constant, blanks or zeros, is the table's.
class RemessaRegistro {
public:
    using Preenche = bool (*)(const CnabRecordLayout&, const char*);
    // `preenche` tells the fields the writer fills from those the table fixes.
    RemessaRegistro(const CnabRecordLayout& layout, Preenche preenche)
        : m_layout(layout), m_preenche(preenche), m_w(layout) {}

    RemessaRegistro& texto(const char* id, const QString& valor) {
        if (preenche(id))
            m_w.set(id, valor);
        return *this;
    }
    RemessaRegistro& contagem(const char* id, qint64 valor) {
        if (preenche(id))
            m_w.setCount(id, valor);
        return *this;
    }
    RemessaRegistro& valor(const char* id, const Currency& valor) {
        if (preenche(id))
            m_w.setAmount(id, valor);
        return *this;
    }
    RemessaRegistro& valor(const char* id, long double valor) {
        if (preenche(id))
            m_w.setAmount(id, valor);
        return *this;
    }
    RemessaRegistro& data(const char* id, const QDate& valor) {
        if (preenche(id))
            m_w.setDate(id, valor);
        return *this;
    }
    RemessaRegistro& hora(const char* id, const QTime& valor) {
        if (preenche(id))
            m_w.setTime(id, valor);
        return *this;
    }
    // The text over the message fields, as cnabMensagens lays it.
    RemessaRegistro& mensagens(std::initializer_list<const char*> ids, QStringView texto) {
        cnabMensagens(m_w, m_layout, ids, texto, m_preenche);
        return *this;
    }
    bool preenche(const char* id) const { return m_preenche(m_layout, id); }
    CnabRecordWriter& registro() { return m_w; }

private:
    const CnabRecordLayout& m_layout;
    Preenche m_preenche;
    CnabRecordWriter m_w;
};

} // namespace talvex::bankslip
