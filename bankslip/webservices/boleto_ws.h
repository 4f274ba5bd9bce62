#pragma once

#include "bankslip/ruve_boleto_configuracoes.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/webservices/boleto_ws_log.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TBoletoWS;
class TBoletoWSClass;
class TRetornoEnvioClass;
class TRUVeBoleto;

namespace talvex::bankslip::ws {

struct ParCriado {
    std::unique_ptr<TBoletoWSClass> escritor;
    std::unique_ptr<TRetornoEnvioClass> leitor;
};
using FabricaPar = std::function<ParCriado(TBoletoWS*)>;

// "Version n": VersaoDF in upper case is "Vn", or VersaoDF reads as the integer n (not trimmed).
bool EhVersao(const QString& versaoDF, int n);

enum class RegraVersao { Qualquer, Versao, Outra };

// One row of the pair table: collection type and version rule to the bank's writer and reader. A row whose
// interface is not built yet has no factory and gives the bare pair; a refusing row raises its message.
struct ParBancario {
    TRUVeTipoCobranca tipo;
    RegraVersao regra;
    int versao;
    const char* escritor;
    const char* leitor;
    ParCriado (*criar)(TBoletoWS*) = nullptr;
    const char* recusa = nullptr;
};

// The row for a bank (or the integrator, which wins over the bank); null for a bank without an interface.
const ParBancario* EscolherPar(TRUVeTipoCobranca tipo, TRUVeIntegradoraBoleto integradora,
                               const QString& versaoDF);

// While alive, the row of that writer name is served by the given factory (tests run their own pair).
class SubstituicaoPar {
public:
    SubstituicaoPar(const QString& escritor, FabricaPar fabrica);
    ~SubstituicaoPar();
    SubstituicaoPar(const SubstituicaoPar&) = delete;
    SubstituicaoPar& operator=(const SubstituicaoPar&) = delete;

private:
    QString FEscritor;
};

} // namespace talvex::bankslip::ws

// The bank web-service dispatcher: for one call of the component it picks the bank's writer and reader,
// runs every title through them and logs the traffic with its secrets masked.
class TBoletoWS : public TRUVeWebService {
public:
    explicit TBoletoWS(TRUVeBoleto* AOwner);
    ~TBoletoWS() override;

    QString ClassName() const { return QStringLiteral("TBoletoWS"); }
    TRUVeBoleto* Boleto() const { return FBoleto; }

    bool Enviar() override;
    bool NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken);
    void DoLog(const QString& AString, TNivelLog ANivel);

    TRetornoEnvioClass* RetornoBanco() const { return FRetornoBanco.get(); }
    TBoletoWSClass* BoletoWSClass() const { return FBoletoWSClass.get(); }
    talvex::bankslip::ws::TBoletoWSLog& Log() { return FLog; }
    const QString& ArqLOG() const { return FLog.Arquivo(); }

private:
    void SetBanco(TRUVeTipoCobranca ABanco);
    void falhaEnvio(const QString& mensagem);

    TRUVeTipoCobranca FBanco = TRUVeTipoCobranca::cobNenhum;
    TRUVeBoleto* FBoleto;
    talvex::bankslip::ws::TBoletoWSLog FLog;
    std::unique_ptr<TBoletoWSClass> FBoletoWSClass;
    std::unique_ptr<TRetornoEnvioClass> FRetornoBanco;
    QString FRetornoWS;
};
