#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>

// Text forms the bank APIs exchange. A StrTo routine matches without regard to case (the last match wins);
// without a match ok is false and the first value comes back. A ToStr routine gives the empty text for a
// value without one.
namespace RUVeBoletoConversao {

TOperacao StrToOperacao(bool& ok, const QString& text);
QString OperacaoToStr(TOperacao value);
TRUVeCodigoJuros StrToCodigoJuros(bool& ok, const QString& text);
QString CodigoJurosToStr(TRUVeCodigoJuros value);
TRUVeCodigoNegativacao StrToCodigoNegativacao(bool& ok, const QString& text);
TTipo_Pagamento StrToTipoPagamento(bool& ok, const QString& text);
QString TipoPagamentoToStr(TTipo_Pagamento value);
TRUVeAceiteTitulo StrToAceite(bool& ok, const QString& text);
QString AceiteToStr(TRUVeAceiteTitulo value);
QString MetodoHTTPToStr(TMetodoHTTP value);
QString TipoAmbienteWSToDescricao(TTipoAmbienteWS value);

// Digits of an Interleaved 2 of 5 bar pattern ("nnWWn..."); an unknown block raises ERUVeException
// "Bloco inválido encontrado: ...".
QString ConverterBarrasITF25ParaCodigoBarras(const QString& barras);

} // namespace RUVeBoletoConversao
