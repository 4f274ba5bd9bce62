/*
 * Draws RPS and batch numbers for the three kinds of NFS-e source and writes each on its record in
 * one short transaction. The public draws choose the sequence and column and pass them to gerar,
 * which finds the row through TabelaNFSe and ChaveNFSe. The New functions chain controller,
 * factory and document, handing the same connection reference down, so that connection must
 * outlive them all.
 */
#include "services/modelo_fiscal_nfse.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

namespace talvex::services {

// Payables leave the switch and take the final return. Without a default label, a compiler's
// switch warning can point out a new origin not handled here.
QString TabelaNFSe(TOrigemNFSe origem) {
    switch (origem) {
    case TOrigemNFSe::orServicos:
        return QStringLiteral("SERVICOS");
    case TOrigemNFSe::orRecebimentos:
        return QStringLiteral("VCTOVENDA");
    case TOrigemNFSe::orPagamentos:
        break;
    }
    return QStringLiteral("VCTOCOMPRA");
}

// Must name the key of the table TabelaNFSe gives for the same origin: gerar joins the two in one
// update and expects exactly one row.
QString ChaveNFSe(TOrigemNFSe origem) {
    switch (origem) {
    case TOrigemNFSe::orServicos:
        return QStringLiteral("CODSERV");
    case TOrigemNFSe::orRecebimentos:
        return QStringLiteral("ID_VCTOVENDA");
    case TOrigemNFSe::orPagamentos:
        break;
    }
    return QStringLiteral("ID_VCTOCOMPRA");
}

} // namespace talvex::services

using talvex::services::ChaveNFSe;
using talvex::services::TabelaNFSe;

iModeloFiscalNFSePtr TModeloFiscalNFSe::New(TDBConnection& conexao) {
    return std::make_shared<TModeloFiscalNFSe>(conexao);
}

int TModeloFiscalNFSe::GerarNumRPS(int aID, TOrigemNFSe aOrigemNFSe, int aPiso) {
    return gerar(aOrigemNFSe == TOrigemNFSe::orPagamentos ? QStringLiteral("RPS_PAGAR")
                                                          : QStringLiteral("RPS"),
                 "CTR_NFSE", aID, aOrigemNFSe, aPiso);
}

// Batches have no floor: the 0 is bound as null by gerar.
int TModeloFiscalNFSe::GerarNumLote(int aID, TOrigemNFSe aOrigemNFSe) {
    return gerar(aOrigemNFSe == TOrigemNFSe::orPagamentos ? QStringLiteral("LOTE_PAGAR")
                                                          : QStringLiteral("LOTE"),
                 "LOTE_NFSE", aID, aOrigemNFSe, 0);
}

int TModeloFiscalNFSe::gerar(const QString& sequencia, const char* coluna, int aID, TOrigemNFSe aOrigem,
                             int aPiso) {
    TDBConnection& c = m_conexao;
    // The numbering connection is its own: whatever it holds is a leftover of a failed draw.
    if (c.InTransaction())
        c.Rollback();
    try {
        // The counter's row stays locked to the commit: a second workstation waits and takes the next one.
        const int n = c.ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_nfse(:seq, :piso)"),
                                      {{QStringLiteral("seq"), sequencia},
                                       {QStringLiteral("piso"), aPiso > 0 ? QVariant(aPiso) : QVariant()}})
                          .toInt();
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come from fixed names in this code. The number and the id are bound.
        const int linhas =
            c.ExecSQL(QStringLiteral(R"(update "%1" set "%2" = :n where "%3" = :id)")
                          .arg(TabelaNFSe(aOrigem), QString::fromLatin1(coluna), ChaveNFSe(aOrigem)),
                      {{QStringLiteral("n"), n}, {QStringLiteral("id"), aID}});
        // Throwing here leads to the rollback below, which also takes back the counter's step: if
        // 42 was drawn for a record that is gone, the next draw gets 42 again.
        if (linhas != 1)
            throw ERUVeException(QStringLiteral("Registro %1 de %2 não encontrado: nenhum número foi dado.")
                                     .arg(aID)
                                     .arg(TabelaNFSe(aOrigem)));
        c.Commit();
        return n;
    } catch (...) {
        c.Rollback();
        throw;
    }
}

iModeloFiscalNFSeFactoryPtr TModeloFiscalNFSeFactory::New(TDBConnection& conexao) {
    return std::make_shared<TModeloFiscalNFSeFactory>(conexao);
}

iControleFiscalNFSePtr TControleFiscalNFSe::New(TDBConnection& conexao) {
    return std::make_shared<TControleFiscalNFSe>(conexao);
}
