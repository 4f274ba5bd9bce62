#include "bankslip/webservices/boleto_ws.h"

#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_asaas.h"
#include "bankslip/webservices/boleto_w_bancobrasil_api.h"
#include "bankslip/webservices/boleto_w_banrisul.h"
#include "bankslip/webservices/boleto_w_bradesco.h"
#include "bankslip/webservices/boleto_w_btgpactual.h"
#include "bankslip/webservices/boleto_w_c6.h"
#include "bankslip/webservices/boleto_w_cora.h"
#include "bankslip/webservices/boleto_w_cresol.h"
#include "bankslip/webservices/boleto_w_inter_api.h"
#include "bankslip/webservices/boleto_w_itau_api.h"
#include "bankslip/webservices/boleto_w_kobana.h"
#include "bankslip/webservices/boleto_w_pensebank_api.h"
#include "bankslip/webservices/boleto_w_safra.h"
#include "bankslip/webservices/boleto_w_santander_api.h"
#include "bankslip/webservices/boleto_w_sicoob.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "bankslip/webservices/boleto_w_sicredi_v2.h"
#include "bankslip/webservices/boleto_ws_class.h"
#include "bankslip/webservices/boleto_ws_soap_pares.h"
#include "bankslip/webservices/webservices_exceptions.h"

#include <QDir>
#include <map>
#include <mutex>

namespace talvex::bankslip::ws {

namespace {

using T = TRUVeTipoCobranca;
using R = RegraVersao;

// Later bank interfaces put their factory in their row.
const ParBancario kPares[] = {
    {T::cobBancoDoBrasilAPI, R::Qualquer, 0, "TBoletoW_BancoBrasil_API", "TRetornoEnvio_BancoBrasil_API",
     CriarParBancoBrasilAPI},
    {T::cobBancoDoBrasilWS, R::Qualquer, 0, "TBoletoW_BancoBrasil", "TRetornoEnvio_BancoBrasil"},
    {T::cobItau, R::Versao, 2, "TBoletoW_Itau_API", "TRetornoEnvio_Itau_API", CriarParItauAPI},
    {T::cobItau, R::Outra, 0, nullptr, nullptr, nullptr,
     "Versão não implementada ou descontinuada pelo banco, verifique qual utilizar."},
    {T::cobSantander, R::Versao, 1, "TBoletoW_Santander_API", "TRetornoEnvio_Santander_API",
     CriarParSantanderAPI},
    {T::cobSantander, R::Outra, 0, "TBoletoW_Santander", "TRetornoEnvio_Santander"},
    {T::cobBradesco, R::Qualquer, 0, "TBoletoW_Bradesco", "TRetornoEnvio_Bradesco", CriarParBradesco},
    {T::cobCaixaEconomica, R::Qualquer, 0, "TBoletoW_Caixa", "TRetornoEnvio_Caixa"},
    {T::cobCrediSIS, R::Qualquer, 0, "TBoletoW_Credisis", "TRetornoEnvio_Credisis"},
    {T::cobBancoSafra, R::Qualquer, 0, "TBoletoW_Safra", "TRetornoEnvio_Safra", CriarParSafra},
    {T::cobBancoob, R::Versao, 3, "TBoletoW_Sicoob_V3", "TRetornoEnvio_Sicoob_V3", CriarParSicoobV3},
    {T::cobBancoob, R::Outra, 0, "TBoletoW_Sicoob", "TRetornoEnvio_Sicoob", CriarParSicoob},
    {T::cobBancoSicoob, R::Versao, 3, "TBoletoW_Sicoob_V3", "TRetornoEnvio_Sicoob_V3", CriarParSicoobV3},
    {T::cobBancoSicoob, R::Outra, 0, "TBoletoW_Sicoob", "TRetornoEnvio_Sicoob", CriarParSicoob},
    {T::cobSicred, R::Versao, 2, "TBoletoW_Sicredi_APIV2", "TRetornoEnvio_Sicredi_APIV2", CriarParSicrediV2},
    {T::cobSicred, R::Outra, 0, "TBoletoW_Sicredi_APIECOMM", "TRetornoEnvio_Sicredi_APIECOMM",
     CriarParSicrediECOMM},
    {T::cobBancoInter, R::Qualquer, 0, "TBoletoW_Inter_API", "TRetornoEnvio_Inter_API", CriarParInterAPI},
    {T::cobBancoC6, R::Qualquer, 0, "TBoletoW_C6", "TRetornoEnvio_C6", CriarParC6},
    {T::cobBancoCresol, R::Qualquer, 0, "TBoletoW_Cresol", "TRetornoEnvio_Cresol", CriarParCresol},
    {T::cobBanrisul, R::Qualquer, 0, "TBoletoW_Banrisul", "TRetornoEnvio_Banrisul", CriarParBanrisul},
    {T::cobPenseBankAPI, R::Qualquer, 0, "TBoletoW_PenseBank_API", "TRetornoEnvio_PenseBank_API",
     CriarParPenseBank},
    {T::cobBancoCora, R::Qualquer, 0, "TBoletoW_Cora", "TRetornoEnvio_Cora", CriarParCora},
    {T::cobBTGPactual, R::Qualquer, 0, "TBoletoW_BTGPactual", "TRetornoEnvio_BTGPactual", CriarParBTGPactual},
    {T::cobBancoAsaas, R::Qualquer, 0, "TBoletoW_Asaas", "TRetornoEnvio_Asaas", CriarParAsaas},
};

const ParBancario kKobana{T::cobNenhum,           R::Qualquer,   0, "TBoletoW_Kobana",
                          "TRetornoEnvio_Kobana", CriarParKobana};

std::mutex gMutex;
std::map<QString, FabricaPar>& substituicoes() {
    static std::map<QString, FabricaPar> m;
    return m;
}

FabricaPar substituicao(const char* escritor) {
    std::lock_guard g(gMutex);
    auto it = substituicoes().find(QString::fromLatin1(escritor));
    return it == substituicoes().end() ? FabricaPar() : it->second;
}

// Step 3 of the creation runs before the log file is placed: the folder must exist by then.
TRUVeBoleto* prepararPasta(TRUVeBoleto* boleto) {
    const TRUVeArquivos& a = boleto->Configuracoes().Arquivos;
    // An empty folder setting means "beside the program": nothing to create.
    if (a.LogNivel != TNivelLog::logNenhum && !a.PathGravarRegistro.trimmed().isEmpty())
        QDir().mkpath(a.PathGravarRegistro.trimmed());
    return boleto;
}

} // namespace

bool EhVersao(const QString& versaoDF, int n) {
    if (versaoDF.toUpper() == QStringLiteral("V%1").arg(n))
        return true;
    bool ok = false;
    const int v = versaoDF.toInt(&ok);
    return (ok ? v : 0) == n;
}

const ParBancario* EscolherPar(TRUVeTipoCobranca tipo, TRUVeIntegradoraBoleto integradora,
                               const QString& versaoDF) {
    if (integradora != TRUVeIntegradoraBoleto::tibNenhum)
        return &kKobana;
    for (const ParBancario& p : kPares) {
        if (p.tipo != tipo)
            continue;
        if (p.regra == R::Qualquer || p.regra == R::Outra || EhVersao(versaoDF, p.versao))
            return &p;
    }
    return nullptr;
}

SubstituicaoPar::SubstituicaoPar(const QString& escritor, FabricaPar fabrica) : FEscritor(escritor) {
    std::lock_guard g(gMutex);
    substituicoes()[escritor] = std::move(fabrica);
}

SubstituicaoPar::~SubstituicaoPar() {
    std::lock_guard g(gMutex);
    substituicoes().erase(FEscritor);
}

} // namespace talvex::bankslip::ws

using namespace talvex::bankslip::ws;

TBoletoWS::TBoletoWS(TRUVeBoleto* AOwner) : FBoleto(AOwner), FLog(prepararPasta(AOwner)) {
    FBoletoWSClass = std::make_unique<TBoletoWSClass>(this);
}

TBoletoWS::~TBoletoWS() {
    FBoletoWSClass.reset();
    FRetornoBanco.reset();
}

void TBoletoWS::DoLog(const QString& AString, TNivelLog ANivel) {
    FLog.DoLog(AString, ANivel);
}

void TBoletoWS::SetBanco(TRUVeTipoCobranca ABanco) {
    if (ABanco == FBanco)
        return;
    FBanco = ABanco;
    FBoletoWSClass.reset();
    FRetornoBanco.reset();
    const ParBancario* par = EscolherPar(ABanco, FBoleto->Cedente()->IntegradoraBoleto,
                                         FBoleto->Configuracoes().WebService.VersaoDF);
    if (par && par->recusa)
        throw ERUVeBoletoWSException(QString::fromUtf8(par->recusa));
    ParCriado criado;
    if (par) {
        if (FabricaPar f = substituicao(par->escritor))
            criado = f(this);
        else if (par->criar)
            criado = par->criar(this);
        else if (FabricaPar soap = FabricaSOAP(par->escritor))
            criado = soap(this);
    }
    if (!criado.escritor) {
        // No interface for this bank (yet): the bare pair refuses on the first title.
        criado.escritor = std::make_unique<TBoletoWSClass>(this);
        criado.leitor = std::make_unique<TRetornoEnvioClass>(FBoleto);
    }
    FBoletoWSClass = std::move(criado.escritor);
    FRetornoBanco = std::move(criado.leitor);
    FBoletoWSClass->FBoleto = FBoleto;
}

void TBoletoWS::falhaEnvio(const QString& mensagem) {
    talvex::bankslip::ws::THTTPSend& http = *FBoletoWSClass->FHTTPSend;
    DoLog(QStringLiteral("Falha Envio: ") + ClassName(), TNivelLog::logSimples);
    DoLog(QStringLiteral("Header:") + kCRLF + http.Headers.join(kCRLF), TNivelLog::logParanoico);
    DoLog(QStringLiteral("Cookies:") + kCRLF + http.Cookies.join(kCRLF), TNivelLog::logParanoico);
    DoLog(http.CertificateFile, TNivelLog::logParanoico);
    DoLog(http.PrivateKeyFile, TNivelLog::logParanoico);
    DoLog(QStringLiteral("Body:") + kCRLF + QString::fromUtf8(http.Document), TNivelLog::logParanoico);
    const TRetornoEnvioClass* r = FRetornoBanco.get();
    if (r && (r->FCodRetorno != 0 || !r->FMsg.trimmed().isEmpty()))
        DoLog(QStringLiteral("Mensagem Falha Envio: %1\r\n%2\r\n%3 %4")
                  .arg(r->FCodRetorno)
                  .arg(r->FMsg, mensagem, http.LastErrorDesc),
              TNivelLog::logSimples);
    else
        DoLog(QStringLiteral("Mensagem Falha Envio: ") + mensagem + QLatin1Char(' ') + http.LastErrorDesc,
              TNivelLog::logSimples);
}

bool TBoletoWS::Enviar() {
    SetBanco(FBoleto->Banco()->TipoCobranca());
    bool result = false;
    FBoletoWSClass->FHTTPSend->Timeout = FBoleto->Configuracoes().WebService.TimeOut;
    TListadeBoletos& lista = FBoleto->ListadeBoletos();
    try {
        if (lista.Count() == 0) {
            if (FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpConsulta) {
                QString dados;
                FBoletoWSClass->FTitulo = nullptr;
                FBoletoWSClass->GerarRemessa(dados);
                result = FBoletoWSClass->Enviar();
                FRetornoWS = FBoletoWSClass->FRetornoWS.trimmed();
                if (FRetornoBanco) {
                    FRetornoBanco->SetRetWS(FRetornoWS);
                    FRetornoBanco->FEnvWS = dados;
                    FRetornoBanco->RetornoEnvio(0);
                }
            }
            return result;
        }
        for (int i = 0; i < lista.Count(); ++i) {
            if (FBoleto->OnEnviarTitulo)
                FBoleto->OnEnviarTitulo(i, lista.Count());
            FBoletoWSClass->FTitulo = lista[i];
            QString dados;
            FBoletoWSClass->GerarRemessa(dados);
            const bool aceito = FBoletoWSClass->Enviar();
            // A refused title makes the whole send false, not only the last one's answer.
            result = (i == 0 ? aceito : result && aceito);
            FRetornoWS = FBoletoWSClass->FRetornoWS.trimmed();
            if (FRetornoBanco) {
                FRetornoBanco->SetRetWS(FRetornoWS);
                FRetornoBanco->FEnvWS = dados;
                const int recusasAntes = lista[i]->RetornoWeb().ListaRejeicao().Count();
                FRetornoBanco->RetornoEnvio(i);
                // A registration whose answer the reader refused (no barcode, another title's) stored
                // nothing: the send did not go through, whatever the HTTP status said.
                if (FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpInclui &&
                    lista[i]->RetornoWeb().ListaRejeicao().Count() > recusasAntes)
                    result = false;
            }
            const quint32 grupo = FBoletoWSClass->FQuantidadeMaximoEnvioIntervalo;
            if (grupo != 0 && i > 0 && quint32(i) % grupo == 0 && FBoletoWSClass->FIntervaloEnvio != 0)
                FBoleto->Aguardar(int(FBoletoWSClass->FIntervaloEnvio));
        }
    } catch (const ERUVeException& e) {
        falhaEnvio(e.Message());
        throw;
    } catch (const std::exception& e) {
        falhaEnvio(QString::fromUtf8(e.what()));
        throw;
    }
    return result;
}

bool TBoletoWS::NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) {
    AToken.clear();
    SetBanco(FBoleto->Banco()->TipoCobranca());
    return FBoletoWSClass->NovoTokenAutenticacao(AToken, AValidadeToken);
}
