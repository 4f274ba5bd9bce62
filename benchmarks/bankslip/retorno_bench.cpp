// CNAB returns of many titles read through the bank classes, each beside a plain fixed-width reader of the
// same fields (every number checked to be digits, as the program reads them) measured in the same run.
#include "bench_pares.h"

#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

QString benchRecord(int length, std::initializer_list<std::pair<int, QString>> parts) {
    QString line(length, QLatin1Char(' '));
    for (const auto& [pos, text] : parts)
        line.replace(pos - 1, text.size(), text);
    return line;
}

QString benchNumber(qint64 n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The CNAB 240 file of the lines: the lot and file trailers of the bank, CR LF after every record.
QByteArray benchFile(QStringList lines, const char* banco) {
    lines << benchRecord(240, {{1, QLatin1String(banco) + QStringLiteral("00015")}});
    lines << benchRecord(240, {{1, QLatin1String(banco) + QStringLiteral("99999")}});
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Sicoob CNAB 240: one segment T and one U per title, of the account the component holds.
QByteArray benchRetorno240(int titulos) {
    QStringList lines;
    lines << benchRecord(240, {{1, "75600000"},
                               {18, "211222333000181"},
                               {53, "012345"},
                               {59, "0000000123456"},
                               {73, "LOJA"},
                               {143, "2"},
                               {144, "14012026"}});
    lines << benchRecord(240, {{1, "75600011T01"}, {18, "2011222333000181"}});
    for (int i = 0; i < titulos; ++i) {
        lines << benchRecord(240, {{1, "7560001300001T 06"},
                                   {46, benchNumber(i + 1, 10)},
                                   {58, "1"},
                                   {74, "05032026"},
                                   {82, "000000000012345"},
                                   {199, "000000000000150"},
                                   {214, "0000000000"}});
        lines << benchRecord(
            240, {{1, "7560001300002U 06"}, {78, "000000000012345"}, {138, "10022026"}, {146, "11022026"}});
    }
    return benchFile(lines, "756");
}

// Bradesco CNAB 400: a header, one detail per title and the trailer.
QByteArray benchRetorno400(int titulos) {
    QStringList lines;
    lines << benchRecord(400, {{1, "02RETORNO01COBRANCA"},
                               {27, "00000000000000004455"},
                               {47, "PADARIA"},
                               {77, "237BRADESCO"},
                               {95, "140126"},
                               {109, "00057"},
                               {380, "150126"},
                               {395, "000001"}});
    for (int i = 0; i < titulos; ++i)
        lines << benchRecord(400, {{1, "102"},
                                   {4, "11222333000181"},
                                   {21, "0009012340012345"},
                                   {38, QStringLiteral("SEU%1").arg(i + 1)},
                                   {71, benchNumber(i + 1, 11)},
                                   {108, "906"},
                                   {111, "100226"},
                                   {117, benchNumber(i + 1, 10)},
                                   {147, "050326"},
                                   {153, "0000000015050"},
                                   {166, "237"},
                                   {169, "04500"},
                                   {176, "0000000000250"},
                                   {189, "0000000000000"},
                                   {202, "0000000000000"},
                                   {215, "0000000000000"},
                                   {228, "0000000000000"},
                                   {241, "0000000000000"},
                                   {254, "0000000015050"},
                                   {267, "0000000000000"},
                                   {280, "0000000000000"},
                                   {296, "110226"},
                                   {319, "0000000000"},
                                   {395, benchNumber(i + 2, 6)}});
    lines << benchRecord(400, {{1, "9201237"}, {395, benchNumber(titulos + 2, 6)}});
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Banese CNAB 240: a segment T, U and W per title, of the account the component holds.
QByteArray benchRetornoBanese240(int titulos) {
    QStringList lines;
    lines << benchRecord(240, {{1, "04700000"},
                               {18, "211222333000181"},
                               {53, "00012"},
                               {59, "012345"},
                               {73, "LOJA"},
                               {143, "2"},
                               {144, "14012026"}});
    lines << benchRecord(240, {{1, "04700011T01"}, {18, "2011222333000181"}, {192, "1401202615012026"}});
    for (int i = 0; i < titulos; ++i) {
        lines << benchRecord(240, {{1, "0470001300001T 06"},
                                   {40, "11"},
                                   {42, benchNumber(i + 1, 15)},
                                   {59, benchNumber(i + 1, 11)},
                                   {74, "05032026"},
                                   {82, "000000000012345"},
                                   {106, QStringLiteral("SEU%1").arg(i + 1)},
                                   {199, "000000000000150"},
                                   {214, "0401"}});
        lines << benchRecord(
            240, {{1, "0470001300002U 06"}, {78, "000000000012345"}, {138, "10022026"}, {146, "11022026"}});
        lines << benchRecord(240, {{1, "0470001300003W 06"}, {29, "01"}});
    }
    return benchFile(lines, "047");
}

// The floor's title: the fields the bank's reader takes, converted.
struct PlainTitle {
    std::string seuNumero, nossoNumero, documento, motivos, carteira;
    int ocorrencia = 0, dataOcorrencia = 0, vencimento = 0, dataCredito = 0, banco = 0, agencia = 0;
    int64_t valor = 0, tarifa = 0, outrasDespesas = 0, iof = 0, abatimento = 0, pago = 0, liquido = 0,
            juros = 0, desconto = 0, outrosCreditos = 0;
};

// A CNAB 240 title also keeps its payer as the segment T gives it.
struct PlainTitle240 : PlainTitle {
    std::string pagador, inscricaoPagador;
};

// A numeric field read exactly: digits only (all blanks is no value), else the line is refused.
struct PlainRefused {};
int64_t plainNumber(std::string_view line, int position, int size) {
    const char* b = line.data() + position - 1;
    int64_t v = 0;
    bool blank = true;
    for (int i = 0; i < size; ++i) {
        const char c = b[i];
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            blank = false;
        } else if (c != ' ' || !blank) {
            throw PlainRefused{};
        }
    }
    return v;
}

// A date of day, month and year digits: zero is none, anything else must be a real day.
int plainDate(std::string_view line, int position, int size) {
    const int64_t v = plainNumber(line, position, size);
    if (v == 0)
        return 0;
    const int dia = int(v / (size == 8 ? 1000000 : 10000)), mes = int(v / (size == 8 ? 10000 : 100) % 100);
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12)
        throw PlainRefused{};
    return int(v);
}

std::string plainText(std::string_view line, int position, int size) {
    std::string_view t = line.substr(std::size_t(position - 1), std::size_t(size));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return std::string(t);
}

// Each line of the file, its line break cut; a line of another width refuses the file.
template <class F> void plainLines(const QByteArray& bytes, std::size_t width, F&& f) {
    std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    while (!all.empty()) {
        const std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() != width)
            throw PlainRefused{};
        f(line);
    }
}

// The component reading the file, and the plain reader of the same fields, in alternating blocks.
template <class Title>
void lerAoLado(benchmark::State& state, TRUVeBoleto& boleto, const QByteArray& bytes, int64_t linhas,
               const std::function<void(std::vector<Title>&)>& piso) {
    std::vector<Title> titles;
    const auto programa = [&] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
        benchmark::DoNotOptimize(boleto.ListadeBoletos().Count());
    };
    const auto plain = [&] {
        titles.clear();
        piso(titles);
        benchmark::DoNotOptimize(titles.data());
    };
    programa();
    plain();
    if (boleto.ListadeBoletos().Count() != int(titles.size())) {
        state.SkipWithError("the plain reader and the bank's read another number of titles");
        return;
    }
    talvex::bench::bank::alternar(state, linhas, programa, plain);
}

void BM_Retorno400(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno400(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("4455");
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    lerAoLado<PlainTitle>(state, boleto, bytes, int64_t(titulos) + 2, [&](std::vector<PlainTitle>& titles) {
        plainLines(bytes, 400, [&](std::string_view line) {
            if (line[0] != '1')
                return;
            PlainTitle& t = titles.emplace_back();
            // The record's other numbers, which the program checks too: the assignor's inscription.
            plainNumber(line, 2, 2);
            plainNumber(line, 4, 14);
            t.carteira = plainText(line, 22, 3);
            t.seuNumero = plainText(line, 38, 25);
            t.nossoNumero = plainText(line, 71, 12);
            t.documento = plainText(line, 117, 10);
            t.ocorrencia = int(plainNumber(line, 109, 2));
            t.dataOcorrencia = plainDate(line, 111, 6);
            t.vencimento = plainDate(line, 147, 6);
            t.valor = plainNumber(line, 153, 13);
            t.banco = int(plainNumber(line, 166, 3));
            t.agencia = int(plainNumber(line, 169, 5));
            t.tarifa = plainNumber(line, 176, 13);
            t.outrasDespesas = plainNumber(line, 189, 13);
            t.iof = plainNumber(line, 215, 13);
            t.abatimento = plainNumber(line, 228, 13);
            t.desconto = plainNumber(line, 241, 13);
            t.pago = plainNumber(line, 254, 13);
            t.juros = plainNumber(line, 267, 13);
            t.outrosCreditos = plainNumber(line, 280, 13);
            t.dataCredito = plainDate(line, 296, 6);
            t.motivos = plainText(line, 319, 10);
            plainNumber(line, 395, 6);
        });
    });
}
BENCHMARK(BM_Retorno400)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The T and U fields of the standard 240 detail, as the bank's reader takes them.
void plainTU(std::string_view line, std::vector<PlainTitle240>& titles, int nossoPos, int nossoLen) {
    if (line[7] != '3')
        return;
    // The numbers every detail of the standard layout has: bank, lot, sequence and occurrence.
    plainNumber(line, 1, 3);
    plainNumber(line, 4, 4);
    plainNumber(line, 9, 5);
    plainNumber(line, 16, 2);
    if (line[13] == 'T') {
        PlainTitle240& t = titles.emplace_back();
        plainNumber(line, 18, 5);
        plainNumber(line, 24, 12);
        plainNumber(line, 131, 2);
        t.carteira = plainText(line, 58, 1);
        t.inscricaoPagador = plainText(line, 134, 15);
        t.pagador = plainText(line, 149, 40);
        t.ocorrencia = int(plainNumber(line, 16, 2));
        t.nossoNumero = plainText(line, nossoPos, nossoLen);
        t.documento = plainText(line, 59, 15);
        t.vencimento = plainDate(line, 74, 8);
        t.valor = plainNumber(line, 82, 15);
        t.banco = int(plainNumber(line, 97, 3));
        t.agencia = int(plainNumber(line, 100, 5));
        t.seuNumero = plainText(line, 106, 25);
        t.tarifa = plainNumber(line, 199, 15);
        t.motivos = plainText(line, 214, 10);
    } else if (line[13] == 'U' && !titles.empty()) {
        PlainTitle240& t = titles.back();
        t.juros = plainNumber(line, 18, 15);
        t.desconto = plainNumber(line, 33, 15);
        t.abatimento = plainNumber(line, 48, 15);
        t.iof = plainNumber(line, 63, 15);
        t.pago = plainNumber(line, 78, 15);
        t.liquido = plainNumber(line, 93, 15);
        t.outrasDespesas = plainNumber(line, 108, 15);
        t.outrosCreditos = plainNumber(line, 123, 15);
        t.dataOcorrencia = plainDate(line, 138, 8);
        t.dataCredito = plainDate(line, 146, 8);
        plainDate(line, 158, 8);
        plainNumber(line, 166, 15);
    }
}

void BM_Retorno240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno240(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    boleto.Cedente()->ContaDigito = QStringLiteral("6");
    lerAoLado<PlainTitle240>(
        state, boleto, bytes, int64_t(titulos) * 2 + 4, [&](std::vector<PlainTitle240>& titles) {
            plainLines(bytes, 240, [&](std::string_view line) { plainTU(line, titles, 38, 20); });
        });
}
BENCHMARK(BM_Retorno240)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A bank's own 240 return: Banese's T, U and W segments.
void BM_RetornoBanese240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetornoBanese240(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBanese);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("12"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("012345");
    lerAoLado<PlainTitle240>(state, boleto, bytes, int64_t(titulos) * 3 + 4,
                             [&](std::vector<PlainTitle240>& titles) {
                                 plainLines(bytes, 240, [&](std::string_view line) {
                                     if (line[7] == '3' && line[13] == 'W') {
                                         plainNumber(line, 1, 3);
                                         plainNumber(line, 4, 4);
                                         plainNumber(line, 9, 5);
                                         plainNumber(line, 16, 2);
                                         if (!titles.empty())
                                             titles.back().motivos += plainText(line, 29, 2);
                                         return;
                                     }
                                     plainTU(line, titles, 42, 15);
                                 });
                             });
}
BENCHMARK(BM_RetornoBanese240)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
