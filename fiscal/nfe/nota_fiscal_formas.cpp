// The INI and JSON forms of one document of the list.

#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_json.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"

bool NotaFiscal::substituirPor(const std::function<void(TNFe&)>& ALer) {
    // The forms read into the document as it stands and keep what they read before a failure: a fresh one
    // takes the read, so a broken text never leaves a half-filled document behind, and a second read
    // replaces the first instead of adding to it.
    TNFe lido;
    aplicarPadroes(lido);
    ALer(lido);

    TNFe anterior;
    anterior.Assign(*FNFe);
    const Estado antes = guardarEstado();
    FNFe->Assign(lido);
    try {
        GerarXML();
    } catch (...) {
        FNFe->Assign(anterior);
        restaurarEstado(antes);
        throw;
    }
    return true;
}

bool NotaFiscal::LerArqIni(const QString& AIniString) {
    TConfiguracoesNFe& c = configuracoes();
    return substituirPor([&](TNFe& n) {
        TNFeIniReader r(n);
        r.VersaoDF = c.Geral().VersaoDF();
        r.Ambiente = c.WebServices().AmbienteCodigo();
        r.tpEmis = c.Geral().FormaEmissaoCodigo();
        r.LerIni(AIniString);
    });
}

bool NotaFiscal::LerJSON(const QString& AJSONString) {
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
