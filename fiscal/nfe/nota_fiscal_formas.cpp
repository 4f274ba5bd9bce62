// The INI and JSON forms of one document of the list.

#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_json.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"

bool NotaFiscal::LerArqIni(const QString& AIniString) {
    TConfiguracoesNFe& c = configuracoes();
    return substituirPor([&](TNFe& n) {
        TNFeIniReader r(n);
        // The three settings go into the reader before LerIni because the reader fills n during
        // that call; assigned afterwards they would come too late for what the text leaves out.
        r.VersaoDF = c.Geral().VersaoDF();
        r.Ambiente = c.WebServices().AmbienteCodigo();
        r.tpEmis = c.Geral().FormaEmissaoCodigo();
        r.LerIni(AIniString);
    });
}

bool NotaFiscal::LerJSON(const QString& AJSONString) {
    // The reader fills n, the new document from substituirPor, so parsing does not touch the
    // current model.
    return substituirPor([&](TNFe& n) { TNFeJSONReader(n).LerJSON(AJSONString); });
}

QString NotaFiscal::GerarNFeIni() const {
    TNFeIniWriter w(*FNFe);
    w.QuebradeLinha = configuracoes().WebServices().QuebradeLinha;
    return w.GravarIni();
}

QString NotaFiscal::GerarJSON() const {
    return TNFeJSONWriter(*FNFe).GerarJSON();
}
