#pragma once

// Base of every NF-e web-service operation: the status the component reports while a call runs, the
// endpoint from the service table, the SOAP header rule per layout (4.00 sends none), the hand-over of
// NFC-e to the MF-e integrator, and the transport settings restored when the call ends.

#include "fiscal/dfe/webservice.h"
#include "fiscal/dfe/webservice_familia.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/net/ssl_types.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TRUVeNFe;
class TConfiguracoesNFe;

class TNFeWebService
    : public talvex::dfe::WebServiceDaFamilia<TRUVeNFe, TConfiguracoesNFe, RUVeNFeConversao::TStatusRUVeNFe,
                                              RUVeNFeConversao::TLayOut,
                                              RUVeNFeConversao::TStatusRUVeNFe::stIdle> {
public:
    TNFeWebService(TRUVeNFe* AOwner, const Identidade& AIdentidade);

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirParametrosIntegrador() override;
    void EnviarDados() override;
    void FinalizarServico() override;

    // The model written in an access key (characters 21-22), else the configured one.
    RUVeNFeConversao::TDFeModeloDF ModeloDaChave(const QString& AChave) const;
    // The endpoint of the layout by the service-address rule, with the state key given (empty: the
    // configured state) or the contingency authority of the emission form.
    void LerEndereco(const QString& AUF, bool AContingencia);
    // The same lookup in the table's section of the model given (NF-e or NFC-e), whatever the configured one.
    void LerEnderecoDoModelo(RUVeNFeConversao::TDFeModeloDF AModelo, const QString& AUF);
    // The configured layout version, as the integrator's parameter and the older operations compare it.
    RUVeNFeConversao::TDFeVersaoDF VersaoDF() const;
    // Sets the integrator's method (with "H" in homologation) and its versaoDados parameter.
    void DefinirMetodoIntegrador(const QString& AMetodo);
    // Whether an address belongs to the services of the Rio Grande do Sul virtual authority: its host is one
    // of the hosts of the table's SVRS sections.
    bool EnderecoSVRS(const QString& AURL);

private:
    TSSLType FOldSSLType = TSSLType::LT_TLSv1_2;
    QString FOldHeaderElement;
};

struct TTimeZoneConf;

namespace talvex::nfe {
// Brazilian summer time in a state on a date: only MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS and DF kept it,
// from the third Sunday of October to the third Sunday of February (a week later when that Sunday is
// carnival's; from 2018 it began on the first Sunday of November); none from 2019 onward.
bool horarioDeVerao(const QString& AUF, const QDate& AData);
using talvex::dfe::codigoDaUF;
using talvex::dfe::dataHoraLog;
// The clock time ("yyyy-MM-dd hh:mm:ss") of an instant in the issuer's zone: the offset set by hand, else the
// zone of the state at that instant. A clock time read without an offset is taken as that zone's already;
// empty for a null time.
QString relogioDoEmitente(const QDateTime& AInstante, const QString& AUF, const TTimeZoneConf& AConf);
} // namespace talvex::nfe
