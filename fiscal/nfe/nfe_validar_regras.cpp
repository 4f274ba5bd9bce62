// The run of the rejection rules, and the document list's business-rule check built on it.

#include "fiscal/nfe/nfe_validar_regras.h"

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"

// Each run starts from an empty report, so a checker can be used again. FAgora is set before the
// two halves because they can read it through Agora().
bool TNFeValidarRegras::Validar(const QDateTime& Agora) {
    FAgora = Agora;
    FErros.clear();
    talvex::nfe::regras::ValidarDocumento(*this);
    talvex::nfe::regras::ValidarItensTotaisEPagamentos(*this);
    if (FErros.isEmpty())
        return true;
    // The heading goes in front only after the test above, since an earlier heading would make
    // every report look like a failure.
    FErros = QStringLiteral("Erro(s) nas Regras de negócios da NF-e: ") + QString::number(FNFe.Ide.nNF) +
             QStringLiteral("\r\n") + FErros;
    return false;
}

bool NotaFiscal::ValidarRegrasdeNegocios() {
    TConfiguracoesNFe& c = configuracoes();
    TNFeValidarRegras regras(*FNFe);
    regras.VersaoDF = c.Geral().VersaoDF();
    regras.Ambiente = c.WebServices().Ambiente;
    regras.tpEmis = c.Geral().FormaEmissaoCodigo();
    regras.CodigoUF = c.WebServices().UFCodigo();
    regras.UF = c.WebServices().UF();
    const bool ok = regras.Validar(RUVeDFeUtil::DataHoraAtualTimeZone(componente()));
    // Stored on success too, so an empty report replaces that of an earlier failed run.
    FErroRegrasdeNegocios = regras.Erros();
    return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& Erros) {
    Erros.clear();
    bool ok = true;
    for (auto& n : FItems) {
        if (n->ValidarRegrasdeNegocios())
            continue;
        ok = false;
        // A report whose text is already present is not repeated, but its document still makes the
        // result false.
        if (!Erros.contains(n->ErroRegrasdeNegocios()))
            Erros += n->ErroRegrasdeNegocios() + QStringLiteral("\r\n");
    }
    return ok;
}
