#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>

namespace talvex::bankslip::ws {

// Hosts, namespace URIs and the fixed values of the SOAP bank interfaces. They belong to the bank, not to
// the program, so they are read from an ini file: one section per writer class ("TBoletoW_Caixa"), a key
// per value, "<key>_Producao", "<key>_Homologacao" or "<key>_SandBox" for the value of one environment and
// "<key>" for all of them. The file is "BoletoWSSOAP.ini" beside the program unless another is named.
class ServicosSOAP {
public:
    static QString Arquivo();
    // An empty name goes back to the file beside the program.
    static void SetArquivo(const QString& arquivo);

    // The value for that environment; empty when the file does not have it.
    static QString Valor(const QString& secao, const QString& chave, TTipoAmbienteWS ambiente);
    // The same, refused when it is empty: `oQue` (a sentence saying what is missing) and where to set it.
    static QString Exigir(const QString& secao, const QString& chave, TTipoAmbienteWS ambiente,
                          const QString& oQue);
};

} // namespace talvex::bankslip::ws
