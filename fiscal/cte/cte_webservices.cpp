/*
 * Runs the sending and voiding calls by filling the long-lived operation objects and passing each
 * to executar with the owning component. A send goes through FEnviar and, when the answer has to
 * be polled, its receipt is carried over to FRetorno for a second call. Since the same objects
 * serve each call, the senders clear them before setting new values.
 */
#include "fiscal/cte/cte_webservices.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_distribuicao.h"
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/xml/xml_util.h"

TWebServicesCTe::TWebServicesCTe(TRUVeCTe* AOwner)
    : OperacoesDaFamilia(AOwner, AOwner->Conhecimentos(), AOwner->EventoCTe()), FRUVeCTe(AOwner),
      FInutilizacao(std::make_unique<TCTeInutilizacao>(AOwner)),
      FConsultaCadastro(std::make_unique<TCTeConsultaCadastro>(AOwner)) {}

TWebServicesCTe::~TWebServicesCTe() = default;

bool TWebServicesCTe::Envia(const QString& ALote, bool ASincrono) {
    // Both objects are cleared before the first call, so a receipt or status from an earlier send
    // cannot be taken for this one's.
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    FEnviar->Sincrono = ASincrono;
    if (!executar(*FRUVeCTe, *FEnviar))
        return false;
    // A single document (the 4.00 CT-e, or any other kind whatever ASincrono said) is polled only when its
    // answer was a receipt.
    if (!FEnviar->EmLote() && (FEnviar->Recibo().isEmpty() || FEnviar->cStat() != 103))
        return true;
    // Reached by every batch, and by a single document only with status 103 and a receipt number.
    FRetorno->SetRecibo(FEnviar->Recibo());
    return executar(*FRUVeCTe, *FRetorno);
}

bool TWebServicesCTe::Envia(qint64 ALote, bool ASincrono) {
    return Envia(QString::number(ALote), ASincrono);
}

bool TWebServicesCTe::EnviaOS(const QString& ALote) {
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    return executar(*FRUVeCTe, *FEnviar);
}

bool TWebServicesCTe::EnviaOS(qint64 ALote) {
    return EnviaOS(QString::number(ALote));
}

bool TWebServicesCTe::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo,
                                int Serie, int NumeroInicial, int NumeroFinal) {
    // Punctuation goes first, so 12.345.678/0001-95 is checked and sent as 12345678000195.
    const QString cnpj = talvex::dfe::onlyDigits(ACNPJ);
    if (!RUVeDFeUtil::ValidarCNPJ(cnpj))
        throw ERUVeCTeException(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(", inválido."));
    TCTeInutilizacao& inu = *FInutilizacao;
    inu.DefinirFaixa(cnpj, Ano, Modelo, Serie, NumeroInicial, NumeroFinal);
    if (!inu.SetJustificativa(AJustificativa))
        return false;
    return executar(*FRUVeCTe, inu);
}
