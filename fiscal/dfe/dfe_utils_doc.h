#pragma once

// Checks and helpers every fiscal-document family shares: the 44-digit access key, the random numeric
// code, the codes the layouts validate, the signature template and the Id of the signed element, the
// document element of a stored XML, the technical responsible's hash and the time in the document's zone.

#include "fiscal/dfe/dfe_component_ssl.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

// Time zone that date-times are written in: the computer's, the state's, or a fixed offset text.
struct TTimeZoneConf {
    TTimeZoneModoDeteccao ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    QString TimeZoneStr; // "-03:00"
};

namespace RUVeDFeUtil {

// Process-wide zone that components copy their own setting into before writing date-times.
TTimeZoneConf& TimeZoneConfGlobal();

// A process-wide hook that moves a date-time into the zone of a state (its IBGE code); with none installed
// (an empty function) every date passes unchanged.
using AjusteFusoUF = std::function<QDateTime(const QDateTime& AData, int ACodigoUF)>;
void DefinirAjusteFusoUF(AjusteFusoUF AAjuste);
QDateTime AjustarFusoUF(const QDateTime& AData, int ACodigoUF);

// Access key.
QString GerarChaveAcesso(int AUF, const QDate& ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                         int ATpEmi, int ACodigo, int AModelo = 55, int ASiteAutorizador = -1);
QString FormatarChaveAcesso(const QString& AChave);
// The first day of the emission month a key carries (its AAMM, on the issuer's clock: the month the
// component names the document's folder by); invalid for a text that is not a key's 44 digits.
QDate MesDaChave(const QString& AChave);
bool ValidarChave(const QString& AChave);
bool CalcularDigitoChave(int& ADigito, const QString& AChave43);
int ExtrairUFChaveAcesso(const QString& AChave);
QString ExtrairModeloChaveAcesso(const QString& AChave);
int ExtrairSerieChaveAcesso(const QString& AChave);
int ExtrairTipoEmissaoChaveAcesso(const QString& AChave);
int ExtrairCodigoChaveAcesso(const QString& AChave);
int ExtrairDigitoChaveAcesso(const QString& AChave);
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave);

// Modulo 11 over the digits of the text, weighted from the right from 2 to maxWeight (cycling back to 2);
// 11 - remainder, 0 when the remainder is 0 or 1.
int Modulo11(const QString& digits, int maxWeight = 9);

// Numeric code: drawn from the system's cryptographic random source.
int GerarCodigoDFe(int ANumero, int ADigitos = 8);
bool ValidarCodigoDFe(int ACodigo, int ANumero, int ADigitos = 8);

bool ValidarUF(const QString& AUF);
bool ValidarCodigoUF(int AcUF);
bool ValidarAAMM(const QString& AAAMM);
bool ValidarMunicipio(int AcMun);
QString ObterCodigoMunicipioComDigito(const QString& AcMun6);
short ValidarCodigoPais(int AcPais);
bool ValidarListaServicos(int AcListServ);
bool ValidarModeloRefNF(int AModelo, double AVersao);
bool ValidarNRE(const QString& AnRE);
bool ValidarDrawback(const QString& AnDraw);
bool ValidarRECOPI(const QString& AnRecopi);
bool ValidarNVE(const QString& ANVE);
bool ValidarISUF(const QString& AISUF);
bool ValidarCNPJ(const QString& ACNPJ);
bool ValidarCPF(const QString& ACPF);
bool ValidarCNPJouCPF(const QString& ADoc);
bool ValidarIE(const QString& AIE, const QString& AUF);
bool ValidarGTIN(const QString& AGTIN);
bool ValidarPrefixoGTIN(const QString& AGTIN);

// XML.
bool XmlEstaAssinado(const QString& AXML);
QString GerarElementoAssinatura(const QString& AURI, bool AAddX509Data, const QString& AIdSignature,
                                TSSLDgst ADigest, const QString& AIdSignatureValue, bool AC14NExclusivo);
QString ExtrairURI(const QString& AXML, const QString& AdocElement, const QString& AIdAttr);
QByteArray ExtrairURIUtf8(const QByteArray& AXML, const QString& AdocElement, const QString& AIdAttr);
QString ObterDFeXML(const QString& AXML, const QString& AElement, const QString& ANameSpace);

QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave);

// Offset text ("-03:00") of a state at a moment, from the tz database; states without a zone of their own
// and codes outside the federation are "-03:00".
QString TimeZoneOffsetUF(const QString& AUF, const QDateTime& AMomento);
// The tz zone of a state (abbreviation); the federal capital's for a state without one of its own or an
// unknown text.
QTimeZone FusoDaUF(const QString& AUF);
// The same by the IBGE code of the state.
QTimeZone FusoDaUF(int ACodigoUF);
// Offset of the configured zone at a moment: the computer's, the state's or the manual text.
QString TimeZoneOffset(const TTimeZoneConf& AConf, const QString& AUF, const QDateTime& AMomento);
// An instant that carries its own offset (read from a document, or taken with one) as the documents write
// it, "yyyy-MM-ddTHH:mm:ss-03:00", so that it never moves; empty for an instant in local time or invalid.
QString DataHoraComOffsetProprio(const QDateTime& AMomento);
// Wall-clock time now in the configured zone (which becomes the global one) of the state.
QDateTime DataHoraAtualTimeZone(const TTimeZoneConf& AConf, const QString& AUF);
// A new document's instant (the machine's clock, or a column read in the machine's zone) moved to the offset
// the issuer writes: the one set by hand, else the state's, never the machine's. The same instant, so a UTC
// server writes the clock of the state; an invalid value passes unchanged.
QDateTime InstanteDoEmitente(const QDateTime& AInstante, const QString& AUF, const TTimeZoneConf& AConf);

QString ObterMunicipioUFPorCodigo(int AcMun, QString& AUF, const QString& APathArquivo = QString(),
                                  bool ALevantarErro = false);
int ObterCodigoMunicipioPorNome(const QString& ACidade, const QString& AUF,
                                const QString& APathArquivo = QString());
// The town of an address as a document writes it: abroad, "EXTERIOR" (code 9999999, state "EX"); with
// normalising on, a missing code looked up by the name, or a missing name by the code, in the towns' file.
void NormatizarMunicipio(int& cMun, QString& xMun, QString& UF, bool exterior, bool normatizar,
                         const QString& APathArquivo, bool ALevantarErro);

QString AjustarTagNro(bool AAjustar, const QString& ANro);
QString FormatarNumeroDocumentoFiscal(const QString& ANumero);
QString FormatarNumeroDocumentoFiscalNFSe(const QString& ANumero);

} // namespace RUVeDFeUtil
