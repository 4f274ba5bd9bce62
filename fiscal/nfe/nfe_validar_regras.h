#pragma once

// The tax authority's rejection rules, checked here before a document is sent: one NF-e or NFC-e model is
// run through the rules on the whole document, on each item, on the totals and on the payments, and every
// rule it breaks adds the authority's own code and text to the report. A broken rule never stops the run
// and never raises, so the operator sees every reason at once.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <QDateTime>
#include <QString>

class TNFe;

class TNFeValidarRegras {
public:
    // The document is kept, not owned.
    explicit TNFeValidarRegras(TNFe& AOwner) : FNFe(AOwner) {}

    TNFe& NFe() const { return FNFe; }

    // Settings the rules compare the document with.
    RUVeNFeConversao::TDFeVersaoDF VersaoDF = RUVeNFeConversao::TDFeVersaoDF::ve400; // carried only
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taHomologacao;
    int tpEmis = 1;   // layout code of the configured emission form: 1 normal, 6 SVC-AN, 7 SVC-RS, ...
    int CodigoUF = 0; // IBGE code of the configured state
    QString UF;       // carried only

    // The report of the last run: a heading line, then one line per broken rule, each ending in CR LF.
    const QString& Erros() const { return FErros; }
    void AdicionarErro(const QString& AMensagem) { FErros += AMensagem + QStringLiteral("\r\n"); }

    // Agora: the moment of reception as the program sees it, in the configured time zone. True when no rule
    // is broken.
    bool Validar(const QDateTime& Agora);
    const QDateTime& Agora() const { return FAgora; }

private:
    TNFe& FNFe;
    QDateTime FAgora;
    QString FErros;
};

namespace talvex::nfe::regras {
// The two halves of a run, in their order; each appends to the checker's report.
void ValidarDocumento(TNFeValidarRegras& AValidador);
void ValidarItensTotaisEPagamentos(TNFeValidarRegras& AValidador);
} // namespace talvex::nfe::regras
