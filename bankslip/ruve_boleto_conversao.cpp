/*
 * Converts between enum values and the texts of the bank APIs, and turns an Interleaved 2 of 5 bar
 * pattern back into digits. Each enum has one table of value and text pairs, and the public
 * routines are thin calls to two templates that search it, so a new value needs only a table row.
 * The bar decoder works from a separate lookup table that is built on first use.
 */
#include "bankslip/ruve_boleto_conversao.h"

#include "platform/base/eruve_exception.h"

#include <QHash>
#include <initializer_list>
#include <utility>

namespace RUVeBoletoConversao {
namespace {

template <class E> using ConversaoTable = std::initializer_list<std::pair<E, const char*>>;

// The table must not be empty, because its first entry is read before the search as the result for
// unknown text. Nothing is trimmed: "baixa_boleto" gives tpBaixa, but the same text with a leading
// blank leaves ok false.
template <class E> E conversaoFromText(bool& ok, const QString& text, ConversaoTable<E> table) {
    ok = false;
    E result = table.begin()->first;
    for (const auto& [value, name] : table) {
        // Table texts are read as Latin-1 here but as UTF-8 in conversaoToText, so a table used
        // for parsing must keep to ASCII.
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            result = value;
            ok = true;
        }
    }
    return result;
}

// Returns the first entry with the value, so if two texts ever shared a value, the earlier row
// would be the one written.
template <class E> QString conversaoToText(E value, ConversaoTable<E> table) {
    for (const auto& [v, name] : table)
        if (v == value)
            return QString::fromUtf8(name);
    return QString();
}

const ConversaoTable<TOperacao> kOperacaoTexts = {
    {TOperacao::tpInclui, "INCLUI_BOLETO"},       {TOperacao::tpAltera, "ALTERA_BOLETO"},
    {TOperacao::tpBaixa, "BAIXA_BOLETO"},         {TOperacao::tpConsulta, "CONSULTA_BOLETO"},
    {TOperacao::tpTicket, "GERA_TICKET"},         {TOperacao::tpConsultaDetalhe, "CONSULTA_BOLETO_DETALHE"},
    {TOperacao::tpPIXCriar, "PIX_CRIAR"},         {TOperacao::tpPIXCancelar, "PIX_CANCELAR"},
    {TOperacao::tpPIXConsultar, "PIX_CONSULTAR"}, {TOperacao::tpCancelar, "CANCELAR_BOLETO"},
};
// Row order matters: cjValorDia comes back for unknown text, so moving another row to the top
// changes that fallback.
const ConversaoTable<TRUVeCodigoJuros> kCodigoJurosTexts = {
    {TRUVeCodigoJuros::cjValorDia, "VALOR_POR_DIA"}, {TRUVeCodigoJuros::cjTaxaMensal, "TAXA_MENSAL"},
    {TRUVeCodigoJuros::cjIsento, "ISENTO"},          {TRUVeCodigoJuros::cjValorMensal, "VALOR_MENSAL"},
    {TRUVeCodigoJuros::cjTaxaDiaria, "TAXA_DIARIA"},
};
const ConversaoTable<TRUVeCodigoNegativacao> kCodigoNegativacaoTexts = {
    {TRUVeCodigoNegativacao::cnNenhum, "NENHUM"},
    {TRUVeCodigoNegativacao::cnProtestarCorrido, "PROTESTAR"},
    {TRUVeCodigoNegativacao::cnProtestarUteis, "PROTESTAR_UTEIS"},
    {TRUVeCodigoNegativacao::cnNaoProtestar, "DEVOLVER"},
    {TRUVeCodigoNegativacao::cnNegativar, "NEGATIVAR"},
    {TRUVeCodigoNegativacao::cnNaoNegativar, "NAO_NEGATIVAR"},
    {TRUVeCodigoNegativacao::cnCancelamento, "CANCELAMENTO"},
    {TRUVeCodigoNegativacao::cnNegativarUteis, "NEGATIVAR_UTEIS"},
};
const ConversaoTable<TTipo_Pagamento> kTipoPagamentoTexts = {
    {TTipo_Pagamento::tpAceita_Qualquer_Valor, "ACEITA_QUALQUER_VALOR"},
    {TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo, "ACEITA_VALORES_ENTRE_MINIMO_MAXIMO"},
    {TTipo_Pagamento::tpNao_Aceita_Valor_Divergente, "NAO_ACEITA_VALOR_DIVERGENTE"},
    {TTipo_Pagamento::tpSomente_Valor_Minimo, "SOMENTE_VALOR_MINIMO"},
};
// Unknown text yields atSim with ok false, so a caller has to look at ok before using the value.
const ConversaoTable<TRUVeAceiteTitulo> kAceiteTexts = {
    {TRUVeAceiteTitulo::atSim, "S"},
    {TRUVeAceiteTitulo::atNao, "N"},
};
const ConversaoTable<TMetodoHTTP> kMetodoHTTPTexts = {
    {TMetodoHTTP::htPOST, "POST"}, {TMetodoHTTP::htGET, "GET"},       {TMetodoHTTP::htPATCH, "PATCH"},
    {TMetodoHTTP::htPUT, "PUT"},   {TMetodoHTTP::htDELETE, "DELETE"},
};
// The accented texts are only written out; no routine here parses this table.
const ConversaoTable<TTipoAmbienteWS> kAmbienteWSTexts = {
    {TTipoAmbienteWS::tawsProducao, "Produção"},
    {TTipoAmbienteWS::tawsHomologacao, "Homologação"},
    {TTipoAmbienteWS::tawsSandBox, "SandBox"},
};

// Narrow/wide elements of each digit in Interleaved 2 of 5.
constexpr const char* kItfPatterns[10] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                          "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// The 100 blocks: the letter says the first digit's element (n/w), its case the second digit's (upper =
// wide).
const QHash<QString, QString>& itfBlockDigits() {
    // Built once, on the first call; initialization of a local static is thread-safe, and the
    // table is only read afterwards.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (int first = 0; first < 10; ++first) {
            for (int second = 0; second < 10; ++second) {
                QString block;
                for (int i = 0; i < 5; ++i) {
                    // For the digits 1 (WNNNW) and 2 (NWNNW) the five steps give w, N, n, n, W, so
                    // "wNnnW" stands for "12". Letter and case carry the two digits independently,
                    // so no two pairs share a block.
                    const QChar letter = kItfPatterns[first][i] == 'W' ? QLatin1Char('w') : QLatin1Char('n');
                    block += kItfPatterns[second][i] == 'W' ? letter.toUpper() : letter;
                }
                t.insert(block, QString::number(first) + QString::number(second));
            }
        }
        return t;
    }();
    return table;
}

} // namespace

TOperacao StrToOperacao(bool& ok, const QString& text) {
    return conversaoFromText(ok, text, kOperacaoTexts);
}
QString OperacaoToStr(TOperacao value) {
    return conversaoToText(value, kOperacaoTexts);
}
TRUVeCodigoJuros StrToCodigoJuros(bool& ok, const QString& text) {
    return conversaoFromText(ok, text, kCodigoJurosTexts);
}
QString CodigoJurosToStr(TRUVeCodigoJuros value) {
    return conversaoToText(value, kCodigoJurosTexts);
}
TRUVeCodigoNegativacao StrToCodigoNegativacao(bool& ok, const QString& text) {
    return conversaoFromText(ok, text, kCodigoNegativacaoTexts);
}
TTipo_Pagamento StrToTipoPagamento(bool& ok, const QString& text) {
    return conversaoFromText(ok, text, kTipoPagamentoTexts);
}
QString TipoPagamentoToStr(TTipo_Pagamento value) {
    return conversaoToText(value, kTipoPagamentoTexts);
}
TRUVeAceiteTitulo StrToAceite(bool& ok, const QString& text) {
    return conversaoFromText(ok, text, kAceiteTexts);
}
QString AceiteToStr(TRUVeAceiteTitulo value) {
    return conversaoToText(value, kAceiteTexts);
}
QString MetodoHTTPToStr(TMetodoHTTP value) {
    return conversaoToText(value, kMetodoHTTPTexts);
}
QString TipoAmbienteWSToDescricao(TTipoAmbienteWS value) {
    return conversaoToText(value, kAmbienteWSTexts);
}

// Empty input gives empty digits. The lookup is case-sensitive, as the case holds the second digit
// of each pair, so the pattern must not be changed to one case beforehand.
QString ConverterBarrasITF25ParaCodigoBarras(const QString& barras) {
    QString bars = barras;
    // The angle brackets are not part of any block and must go first, or every following block
    // would be cut at the wrong place.
    bars.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    const auto& blocks = itfBlockDigits();
    QString digits;
    // Each five letters give two digits: "<wNnnWnnWWn>" becomes "1200". A tail shorter than five
    // letters is ignored. The counter n numbers blocks from 1, so an error at "posição 2" means
    // the letters 6 to 10, counted without the brackets.
    for (qsizetype start = 0, n = 1; start + 5 <= bars.size(); start += 5, ++n) {
        const QString block = bars.mid(start, 5);
        const auto it = blocks.constFind(block);
        if (it == blocks.constEnd())
            throw ERUVeException(
                QStringLiteral("Bloco inválido encontrado: \"%1\" na posição %2").arg(block).arg(n));
        digits += it.value();
    }
    return digits;
}

} // namespace RUVeBoletoConversao
