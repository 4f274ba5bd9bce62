// The component's roads of authorisation and query.

#include "fiscal/nfe/nfe_component.h"

#include "fiscal/dfe/comp_consulta.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/notas_fiscais.h"

bool TRUVeNFe::Enviar(qint64 ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
}

bool TRUVeNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    FWebServices->Enviar().Clear();
    FWebServices->Retorno().Clear();
    TNotasFiscais& notas = *FNotasFiscais;
    if (notas.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (notas.Count() > 50) {
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(notas.Count()));
        return false;
    }
    notas.Assinar();
    notas.Validar();
    const bool resultado = FWebServices->Envia(ALote, Sincrono, Zipado);
    if (Imprimir && FRelatorio)
        for (int i = 0; i < notas.Count(); ++i)
            if (notas[i]->Confirmada())
                notas[i]->Imprimir();
    return resultado;
}

bool TRUVeNFe::Consultar(const QString& AChave, bool AExtrairEventos) {
    TNotasFiscais& notas = *FNotasFiscais;
    if (notas.Count() == 0 && AChave.isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
        return false;
    }
    return talvex::dfe::consultarSituacao(notas, FWebServices->Consulta(), &TNFeConsulta::SetNFeChave, AChave,
                                          AExtrairEventos);
}
