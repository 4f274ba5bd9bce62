/*
 * Pins down the exact text produced by the line layout functions and by the formatters for
 * amounts, dates, numbers and registrations. Both tests build a table of rows, each holding a
 * label, a deferred call and the expected string, then walk it in a loop that runs the call and
 * compares. The rows share no state, so their order does not matter and a new case is just another
 * row.
 */
#include "fiscal/nfe/print/danfce_texto.h"
#include "platform/base/currency.h"

#include "danfe_teste.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>

namespace {

// The lambdas in the tables capture nothing, so a row depends only on the literals written in it.
struct CasoTexto {
    // Shown only when the comparison fails. It is the sole clue to which row broke, since every
    // row reports from the same source line, so keep labels distinct.
    const char* nome;
    std::function<QString()> operacao;
    // Built from a narrow literal that QString decodes as UTF-8, so the accented rows need the
    // source saved in that encoding.
    QString esperado;
};

// Every receipt line goes through these operations; the widths are those of the printers' fonts.
TEST(DanfceTexto, OperacoesDeLinha) {
    // Widths count visible characters, not bytes or code points: A, Ç, A, U+0303, O are five code
    // points yet fit a width of 4. Tags do count, so "<n>ABC</n>" fills all 10 columns and pushes
    // DE down. In "a|b|c|d" at 9, four letters leave 5 blanks for three separators, giving 1, 2
    // and 2. Text that is too long keeps its beginning, even when aligned right.
    const CasoTexto casos[] = {
        // DividirEmLinhas
        {"quebra nos brancos", [] { return DividirEmLinhas("Rua das Flores 123 Centro", 10); },
         "Rua das\r\nFlores 123\r\nCentro"},
        {"palavra longa cortada na largura", [] { return DividirEmLinhas("ABCDEFGHIJKLMNO fim", 6); },
         "ABCDEF\r\nGHIJKL\r\nMNO\r\nfim"},
        {"quebras do texto mantidas", [] { return DividirEmLinhas("um\r\ndois\ntres", 20); },
         "um\r\ndois\r\ntres"},
        {"brancos da quebra descartados", [] { return DividirEmLinhas("abc     def", 4); }, "abc\r\ndef"},
        {"largura zero deixa inteiro", [] { return DividirEmLinhas("abc def ghi", 0); }, "abc def ghi"},
        {"acentos contam um caractere", [] { return DividirEmLinhas("AÇÃO ÓTIMA", 5); }, "AÇÃO\r\nÓTIMA"},
        {"acento decomposto conta um",
         [] { return DividirEmLinhas(QString::fromUtf8("A\u00c7A\u0303O x"), 4); }, "AÇÃO\r\nx"},
        {"fora da página vira ?", [] { return DividirEmLinhas(QString::fromUtf8("caf\u00e9 \u4e2d"), 10); },
         "café ?"},
        {"marcação conta como texto", [] { return DividirEmLinhas("<n>ABC</n> DE", 10); },
         "<n>ABC</n>\r\nDE"},
        // DistribuirEspacos: the remainder goes to the rightmost separators
        {"sem separador completa", [] { return DistribuirEspacos("Total", 8); }, "Total   "},
        {"um separador", [] { return DistribuirEspacos("Troco R$|5,00", 20); }, "Troco R$        5,00"},
        {"resto nos separadores da direita", [] { return DistribuirEspacos("a|b|c|d", 9); }, "a b  c  d"},
        {"resto de um no último", [] { return DistribuirEspacos("a|b|c", 8); }, "a  b   c"},
        {"brancos das pontas aparados", [] { return DistribuirEspacos("  a|b  ", 5); }, "a   b"},
        {"corte antes de distribuir", [] { return DistribuirEspacos("abcdef|gh", 7); }, "abcdef "},
        {"linha cheia mantém um branco", [] { return DistribuirEspacos("abc|def", 7); }, "abc def"},
        {"acento não alarga", [] { return DistribuirEspacos("Acréscimo|+1,00", 16); }, "Acréscimo  +1,00"},
        // Alignments
        {"esquerda completa", [] { return AlinharEsquerda("ab", 4); }, "ab  "},
        {"esquerda corta", [] { return AlinharEsquerda("abcdef", 4); }, "abcd"},
        {"direita completa", [] { return AlinharDireita("-5,00", 8); }, "   -5,00"},
        {"direita corta do início", [] { return AlinharDireita("abcdef", 4); }, "abcd"},
        // CentralizarCom
        {"centro par", [] { return CentralizarCom("ab", 6, '='); }, "==ab=="},
        {"centro ímpar sobra à direita", [] { return CentralizarCom("ab", 7, '='); }, "==ab==="},
        {"centro longo corta", [] { return CentralizarCom("abcdef", 4, '='); }, "abcd"},
        {"centro com acento", [] { return CentralizarCom("ção", 7, '*'); }, "**ção**"},
    };
    // EXPECT_EQ does not stop the test, so one run reports all the failing rows.
    for (const auto& c : casos)
        EXPECT_EQ(c.esperado, c.operacao()) << c.nome;
}

// Input of unexpected length is either padded or returned untouched, depending on the formatter.
// CNPJ, CPF and CEP gain zeros on the left, while an odd phone number or IE comes back as given.
TEST(DanfceTexto, FormatosDeValor) {
    using namespace talvex::nfce;
    // The fixed offset of -3 hours keeps the date row independent of the machine's time zone;
    // converting to UTC would print 12:05:01. A CEP of up to five digits is padded to five and
    // then gets the suffix 000, so "123" gives 00123-000, whereas seven digits only gain a leading
    // zero. The phone "01133334444" has eleven digits like a mobile number, but its leading zero
    // is dropped first; the 0800 prefix keeps its zero. The IE mask depends on the state, whose
    // code may be lowercase.
    const CasoTexto casos[] = {
        {"moeda", [] { return formatarValor(Currency(1234.5)); }, "1.234,50"},
        {"moeda pequena", [] { return formatarValor(Currency(0.07)); }, "0,07"},
        {"milhões", [] { return formatarValor(Currency(1234567.891)); }, "1.234.567,89"},
        {"negativa", [] { return formatarValorNegativo(Currency(2.5)); }, "-2,50"},
        {"positiva", [] { return formatarValorPositivo(Currency(1000)); }, "+1.000,00"},
        {"data e hora",
         [] { return formatarDataHora(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1), QTimeZone(-3 * 3600))); },
         "07/03/2026 09:05:01"},
        {"data nula", [] { return formatarDataHora(QDateTime()); }, ""},
        {"número formatado", [] { return formatarNumeroNFCe(42, true); }, "000000042"},
        {"número simples", [] { return formatarNumeroNFCe(42, false); }, "42"},
        {"série", [] { return formatarSerie(1); }, "001"},
        {"CNPJ", [] { return formatarCNPJ("11222333000181"); }, "11.222.333/0001-81"},
        {"CNPJ alfanumérico curto", [] { return formatarCNPJ("12abc34501de35"); }, "12.ABC.345/01DE-35"},
        {"CNPJ completado", [] { return formatarCNPJ("1222333000181"); }, "01.222.333/0001-81"},
        {"CPF completado", [] { return formatarCPF("1234567890"); }, "012.345.678-90"},
        {"CEP", [] { return formatarCEP("1310100"); }, "01310-100"},
        {"CEP de cinco dígitos", [] { return formatarCEP("13101"); }, "13101-000"},
        {"CEP curto", [] { return formatarCEP("123"); }, "00123-000"},
        {"fone de 8", [] { return formatarFone("33334444"); }, "3333-4444"},
        {"fone de 10", [] { return formatarFone("1133334444"); }, "(11)3333-4444"},
        {"celular", [] { return formatarFone("(11) 98888-7777"); }, "(11)98888-7777"},
        {"fone com zero", [] { return formatarFone("01133334444"); }, "(11)3333-4444"},
        {"0800", [] { return formatarFone("08001234567"); }, "0800 123 4567"},
        {"fone estranho", [] { return formatarFone("123"); }, "123"},
        {"IE SP", [] { return formatarIE("111222333444", "SP"); }, "111.222.333.444"},
        {"IE MG", [] { return formatarIE("0623079040081", "mg"); }, "062.307.904/0081"},
        {"IE BA de 8", [] { return formatarIE("12345663", "BA"); }, "123456-63"},
        {"IE isento", [] { return formatarIE("ISENTO", "SP"); }, "ISENTO"},
        {"IE de tamanho inesperado", [] { return formatarIE("12345", "SP"); }, "12345"},
        {"IE de produtor", [] { return formatarIE("P-01100424.3/002", "SP"); }, "P-01100424.3/002"},
    };
    // QString equality treats null and empty as the same, so the null date row passes with either
    // result.
    for (const auto& c : casos)
        EXPECT_EQ(c.esperado, c.operacao()) << c.nome;
}

} // namespace
