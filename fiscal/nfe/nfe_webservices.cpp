/*
 * Runs two multi-step NF-e operations, sending a batch and voiding a number range, on request
 * objects that outlive each call. Sending fills FEnviar and executes it, then hands its receipt to
 * FRetorno for polling. Voiding validates the taxpayer number, loads the range and the
 * justification into FInutilizacao and executes that. Since these objects keep their state between
 * calls, they are reset or refilled before executar.
 */
#include "fiscal/nfe/nfe_webservices.h"

#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/nfe_ws_consultas.h"
#include "fiscal/nfe/nfe_ws_csc.h"
#include "fiscal/nfe/nfe_ws_distribuicao.h"
#include "fiscal/nfe/nfe_ws_envio.h"
#include "fiscal/nfe/nfe_ws_evento.h"
#include "fiscal/nfe/nfe_ws_inutilizacao.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/xml/xml_util.h"

// The shared operations first (the list and the event batch exist already), then the NF-e's own.
TWebServices::TWebServices(TRUVeNFe* AOwner)
    : OperacoesDaFamilia(AOwner, AOwner->NotasFiscais(), AOwner->EventoNFe()), FRUVeNFe(AOwner),
      FConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      FAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      FInutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(qint64 ALote, bool ASincrono, bool AZipado) {
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado) {
    // Both are cleared before anything is set, so a receipt or status left by the previous batch
    // cannot steer the decisions below.
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    FEnviar->Sincrono = ASincrono;
    FEnviar->Zipado = AZipado;
    // Handled: only a batch the authority took (a receipt) is polled; a refused or unsent one ends here.
    if (!executar(*FRUVeNFe, *FEnviar) && (FEnviar->Recibo().isEmpty() || FEnviar->cStat() != 103))
        return false;
    // Sincrono is read from the object, not from ASincrono, because preparing the request may have
    // switched it on. A synchronous request answered with a receipt and 103 was queued after all
    // and goes on to polling.
    if (FEnviar->Sincrono && (FEnviar->Recibo().isEmpty() || FEnviar->cStat() != 103))
        return true;
    FRetorno->SetRecibo(FEnviar->Recibo());
    return executar(*FRUVeNFe, *FRetorno);
}

bool TWebServices::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
    const QString digitos = talvex::dfe::onlyDigits(ACNPJ);
    // The digit count picks the check: 14 for a CNPJ, 11 for a CPF. Any other length, zero
    // included, is invalid.
    const bool valido = digitos.size() == 14   ? talvex::dfe::validarCNPJ(digitos)
                        : digitos.size() == 11 ? talvex::dfe::validarCPF(digitos)
                                               : false;
    if (!valido) {
        // Refused before any request is built; a handled error ends the road.
        const QString msg = QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido.");
        bool tratado = false;
        FRUVeNFe->FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
        if (!tratado)
            throw ERUVeNFeException(msg);
        return false;
    }
    TNFeInutilizacao& op = *FInutilizacao;
    op.DefinirFaixa(digitos, Ano, Modelo, Serie, NumeroInicial, NumeroFinal);
    if (!op.SetJustificativa(AJustificativa))
        return false;
    return executar(*FRUVeNFe, op);
}
