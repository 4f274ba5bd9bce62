#pragma once

// The frame services the NF-e model writes and checks with: access key, numeric code, the code checks of the
// layout, the state's UTC offset and the municipality lookups: one seam over the frame's shared utilities.

#include <QDate>
#include <QDateTime>
#include <QString>

enum class TTimeZoneModoDeteccao;
struct TTimeZoneConf;

namespace nfe_servicos {

using ModoFusoHorario = TTimeZoneModoDeteccao;
// Zone the date-times of a document are written in; one setting for the whole process, overwritten by the
// document list before each write.
TTimeZoneConf& fusoGlobal();

// "±hh:mm" of the state (abbreviation; "" counts as DF) at a wall-clock moment, by the process setting.
QString offsetUF(const QString& UF, const QDateTime& momento);
// "YYYY-MM-DDThh:nn:ss" plus the offset of the state; a null moment is the zero date at midnight.
QString dataHoraComOffset(const QDateTime& momento, int cUF);

// 44-digit access key. A code of 0 or -1 is drawn at random, one below -1 becomes 0.
QString gerarChaveAcesso(int cUF, const QDate& dEmi, const QString& documento, int serie, int nNF, int tpEmis,
                         int cNF, int modelo);
int digitoModulo11(const QString& digitos);
int gerarCodigoDFe(int numero, int digitos = 8);
bool validarCodigoDFe(int codigo, int numero, int digitos = 8);
bool validarChave(const QString& chave);

bool validarUF(const QString& UF);
bool validarCodigoUF(int cUF);
bool validarMunicipio(int cMun);
// 1 listed, 0 valid check digit, -1 invalid.
int validarCodigoPais(int cPais);
bool validarAAMM(const QString& AAMM);
bool validarModeloRefNF(int modelo, double versao);
bool validarISUF(const QString& ISUF);
bool validarIE(const QString& IE, const QString& UF);
bool validarCNPJ(const QString& CNPJ);
bool validarCPF(const QString& CPF);

// Municipality lookups over the IBGE table (a file in its tab-separated layout, or the built-in table).
int codigoMunicipioPorNome(const QString& cidade, const QString& UF, const QString& arquivo);
// Clears UF and name; fills both when the state part of the code is valid and the city is found.
QString municipioUFPorCodigo(int cMun, QString& UF, const QString& arquivo, bool levantarErro);

} // namespace nfe_servicos
