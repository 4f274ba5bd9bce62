#pragma once

// Country and currency codes between the central bank's numbering the model keeps and the ISO codes the
// layouts write, and the text helpers the writers, readers and providers share.

#include <QDateTime>
#include <QString>

namespace RUVeNFSeXConversao {

// Empty text or 0 when the code is not in the table.
QString CodigoPaisToSiglaISO2(int CodigoPais);
int SiglaISO2ToCodigoPais(const QString& Sigla);
int CodigoPaisToCodigoISO(int CodigoPais);
int CodigoISOToCodigoPais(int CodigoISO);
int CodigoMoedaToCodigoISO(int CodigoMoeda);
int CodigoISOToCodigoMoeda(int CodigoISO);

// Description of a service-list item from "TabServicos.txt" in the program's folder; empty when the file,
// the code or a line with it is missing.
QString BuscarDescricaoServicoTab(const QString& ACodigo);
// The same lookup in a given file: the code must stand alone in the line (no digit right before or after
// it), so 0101 never finds the line of 10101. A file without a byte-order mark is Windows-1252.
QString BuscarDescricaoServicoArquivo(const QString& AArquivo, const QString& ACodigo);

// The ASCII digits of a text.
QString SomenteDigitos(const QString& Texto);

// State (2 digits), YYMM of the date, the text as given, model (2 digits) and number (15 digits); a number
// wider than its place keeps its leftmost digits.
QString MontarIdentificadorAAMM(int UF, const QDateTime& Data, const QString& CNPJ, int Modelo,
                                qint64 Numero);

// Content of the first element named ATag in the text (with its own tags when AcomTags); with
// ATentarPrefixo an element written with a namespace prefix is also found.
QString ExtrairConteudoTag(const QString& AXML, const QString& ATag, bool AcomTags = false,
                           bool ATentarPrefixo = true);

} // namespace RUVeNFSeXConversao
