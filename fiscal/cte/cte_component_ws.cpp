// The component's roads to the authority: sending the list, querying keys and voiding numbers.

#include "fiscal/cte/cte_classes.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "fiscal/dfe/comp_consulta.h"

bool TRUVeCTe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
    TWebServicesCTe& ws = WebServices();
    // Both results are emptied before the guards, so a refused send leaves no answer of an earlier
    // one to be read as its own.
    ws.Enviar().Clear();
    ws.Retorno().Clear();
    TConhecimentos& lista = Conhecimentos();
    // A guard the log handler takes still ends the road: nothing is signed or sent.
    if (lista.Count() == 0)
        return GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    // The limit depends on the mode: two documents are refused when ASincrono is true, while
    // without it 50 pass and 51 are refused.
    if (ASincrono && lista.Count() > 1)
        return GerarException(
            QStringLiteral(
                "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: ") +
            QString::number(lista.Count()));
    if (!ASincrono && lista.Count() > 50)
        return GerarException(
            QStringLiteral(
                "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: ") +
            QString::number(lista.Count()));
    // Signing comes first because it rewrites the XML text, and Validar must check the text that
    // will be sent.
    lista.Assinar();
    lista.Validar();
    // The configured model picks the service. EnviaOS takes no ASincrono, so for that model the
    // flag only decides which limit applied above.
    const bool resultado = Configuracoes().Geral().ModeloDF() == RUVeCTeConversao::TModeloCTe::moCTeOS
                               ? ws.EnviaOS(ALote)
                               : ws.Envia(ALote, ASincrono);
    // Printing looks at each document's own cStat, not at resultado: confirmed documents are
    // printed even when the send as a whole returned false.
    if (DACTE() && Imprimir)
        for (int i = 0; i < lista.Count(); ++i)
            if (cStatConfirmado(lista.Items(i)->cStat()))
                lista.Items(i)->Imprimir();
    return resultado;
}

bool TRUVeCTe::Enviar(qint64 ALote, bool Imprimir, bool ASincrono) {
    return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

bool TRUVeCTe::Consultar(const QString& AChave, bool AExtrairEventos) {
    TConhecimentos& lista = Conhecimentos();
    if (lista.Count() == 0 && AChave.isEmpty())
        return GerarException(QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"));
    return talvex::dfe::consultarSituacao(lista, WebServices().Consulta(), &TCTeConsulta::SetCTeChave, AChave,
                                          AExtrairEventos);
}

// The model comes from the settings, not from a loaded document, so it must be configured to match
// the numbers being voided.
bool TRUVeCTe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
    return WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(),
                                   ASerie, ANumInicial, ANumFinal);
}
