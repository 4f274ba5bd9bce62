#pragma once

// Text operations and value formats the NFC-e receipts share, whatever they print on. Widths count the
// characters of the Unicode text (code points after composition), never bytes: the code page is the
// printer's business, at the very end.

#include <QChar>
#include <QDateTime>
#include <QString>

class Currency;

// Breaks the text at blanks into lines of at most ALargura characters, joined by CR LF. A word longer than
// the width is cut at the width, the line breaks already in the text are kept and the blanks at a break are
// dropped. Characters outside the single-byte Windows code page become "?". A width of 0 or less leaves the
// text whole.
QString DividirEmLinhas(const QString& ATexto, int ALargura);

// Cuts the text to ALargura characters. Without "|" it pads with blanks on the right; otherwise it trims the
// blanks at both ends and turns every "|" into blanks so that the line has exactly ALargura characters, each
// separator getting the same share and the remainder one blank each on the rightmost separators.
QString DistribuirEspacos(const QString& ATexto, int ALargura);

// Pads on the right (left) with blanks to the width; a longer text is cut to its first ALargura characters.
QString AlinharEsquerda(const QString& ATexto, int ALargura);
QString AlinharDireita(const QString& ATexto, int ALargura);

// A shorter text gets half the missing characters of AChar in front and the rest behind; a longer one is
// cut to its first ALargura characters.
QString CentralizarCom(const QString& ATexto, int ALargura, QChar AChar);

namespace talvex::nfce {

// Characters of the text as the receipts count them.
int larguraTexto(const QString& texto);

// Money "1.234,50"; the signed forms put a literal "-" or "+" in front of the amount.
QString formatarValor(const Currency& valor);
QString formatarValorNegativo(const Currency& valor);
QString formatarValorPositivo(const Currency& valor);
// dd/mm/yyyy hh:nn:ss, in the time the document wrote; empty for a null date-time.
QString formatarDataHora(const QDateTime& valor);

// The document number zero-padded to 9 digits (or plain), the series to 3.
QString formatarNumeroNFCe(int nNF, bool formatar);
QString formatarSerie(int serie);
// Letters and digits of a CNPJ, zero-padded on the left to 14, as NN.NNN.NNN/NNNN-NN.
QString formatarCNPJ(const QString& cnpj);
// Digits of a CPF, zero-padded on the left to 11, as NNN.NNN.NNN-NN.
QString formatarCPF(const QString& cpf);
// NNNNN-NNN; five digits are a city prefix and get "000", fewer are padded on the left.
QString formatarCEP(const QString& cep);
// The telephone masked by its digit count (8 to 12 digits, 0800 numbers); other texts as they stand.
QString formatarFone(const QString& fone);
// The state registration with the mask of the state for its digit count; "ISENTO", unknown states and
// unexpected lengths as they stand.
QString formatarIE(const QString& ie, const QString& uf);

} // namespace talvex::nfce
