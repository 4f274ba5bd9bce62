// CNAB files of many titles: reading returns and writing remittances through the bank classes, each beside a
// plain fixed-width reader or writer of the same records measured in the same run, which is the floor.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstring>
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

void setLinesCounter(benchmark::State& state, int64_t lines) {
    state.counters["lines/s"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The CNAB 240 file of the lines: the lot and file trailers of the bank, CR LF after every record.
QByteArray benchFile(QStringList lines, const char* banco) {
    lines << benchRecord(240, {{1, QLatin1String(banco) + QStringLiteral("00015")}});
    lines << benchRecord(240, {{1, QLatin1String(banco) + QStringLiteral("99999")}});
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Reads the file into the component, once before the clock, as the floor's vector is already grown: the
// first file of a process also pays for the fresh memory it touches, which on this kind of machine costs more
// than the reading.
void benchRead(benchmark::State& state, TRUVeBoleto& boleto, const QByteArray& bytes, int64_t lines) {
    const auto ler = [&] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
        benchmark::DoNotOptimize(boleto.ListadeBoletos().Count());
    };
    ler();
    for (auto _ : state)
        ler();
    setLinesCounter(state, lines);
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

void BM_LerRetorno240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno240(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    boleto.Cedente()->ContaDigito = QStringLiteral("6");
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
        benchmark::DoNotOptimize(boleto.ListadeBoletos().Count());
    }
    setLinesCounter(state, int64_t(titulos) * 2 + 4);
}
BENCHMARK(BM_LerRetorno240)->Arg(10000)->Unit(benchmark::kMillisecond);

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

void BM_LerRetorno400(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno400(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("4455");
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    benchRead(state, boleto, bytes, int64_t(titulos) + 2);
}
BENCHMARK(BM_LerRetorno400)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the same lines split and their fields cut and converted into a plain struct.
struct PlainTitle {
    std::string seuNumero, nossoNumero, documento;
    int ocorrencia = 0, dataOcorrencia = 0, vencimento = 0, dataCredito = 0;
    int64_t valor = 0, tarifa = 0, pago = 0, juros = 0, desconto = 0;
};

int64_t plainNumber(std::string_view line, int position, int size) {
    int64_t v = 0;
    std::from_chars(line.data() + position - 1, line.data() + position - 1 + size, v);
    return v;
}

std::string plainText(std::string_view line, int position, int size) {
    std::string_view t = line.substr(std::size_t(position - 1), std::size_t(size));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return std::string(t);
}

// Each line of the file's width, its line break cut.
template <class F> void plainLines(const QByteArray& bytes, std::size_t width, F&& f) {
    std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    while (!all.empty()) {
        const std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() == width)
            f(line);
    }
}

void BM_PlainReader400(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno400(titulos);
    std::vector<PlainTitle> titles;
    for (auto _ : state) {
        titles.clear();
        plainLines(bytes, 400, [&](std::string_view line) {
            if (line[0] != '1')
                return;
            PlainTitle& t = titles.emplace_back();
            t.seuNumero = plainText(line, 38, 25);
            t.nossoNumero = plainText(line, 71, 12);
            t.documento = plainText(line, 117, 10);
            t.ocorrencia = int(plainNumber(line, 109, 2));
            t.dataOcorrencia = int(plainNumber(line, 111, 6));
            t.vencimento = int(plainNumber(line, 147, 6));
            t.valor = plainNumber(line, 153, 13);
            t.tarifa = plainNumber(line, 176, 13);
            t.desconto = plainNumber(line, 241, 13);
            t.pago = plainNumber(line, 254, 13);
            t.juros = plainNumber(line, 267, 13);
            t.dataCredito = int(plainNumber(line, 296, 6));
        });
        benchmark::DoNotOptimize(titles.data());
    }
    setLinesCounter(state, int64_t(titulos) + 2);
}
BENCHMARK(BM_PlainReader400)->Arg(100000)->Unit(benchmark::kMillisecond);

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

void BM_LerRetornoBanese240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetornoBanese240(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBanese);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("12"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("012345");
    benchRead(state, boleto, bytes, int64_t(titulos) * 3 + 4);
}
BENCHMARK(BM_LerRetornoBanese240)->Arg(10000)->Unit(benchmark::kMillisecond);

// Its floor: the same lines split and the T and U fields cut and converted into a plain struct.
void BM_PlainReaderBanese240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetornoBanese240(titulos);
    std::vector<PlainTitle> titles;
    for (auto _ : state) {
        titles.clear();
        plainLines(bytes, 240, [&](std::string_view line) {
            if (line[7] != '3')
                return;
            if (line[13] == 'T') {
                PlainTitle& t = titles.emplace_back();
                t.nossoNumero = plainText(line, 42, 15);
                t.documento = plainText(line, 59, 11);
                t.seuNumero = plainText(line, 106, 25);
                t.ocorrencia = int(plainNumber(line, 16, 2));
                t.vencimento = int(plainNumber(line, 74, 8));
                t.valor = plainNumber(line, 82, 15);
                t.tarifa = plainNumber(line, 199, 15);
            } else if (line[13] == 'U' && !titles.empty()) {
                PlainTitle& t = titles.back();
                t.juros = plainNumber(line, 18, 15);
                t.desconto = plainNumber(line, 33, 15);
                t.pago = plainNumber(line, 78, 15);
                t.dataOcorrencia = int(plainNumber(line, 138, 8));
                t.dataCredito = int(plainNumber(line, 146, 8));
            } else if (line[13] == 'W' && !titles.empty()) {
                titles.back().documento += plainText(line, 29, 2);
            }
        });
        benchmark::DoNotOptimize(titles.data());
    }
    setLinesCounter(state, int64_t(titulos) * 3 + 4);
}
BENCHMARK(BM_PlainReaderBanese240)->Arg(10000)->Unit(benchmark::kMillisecond);

void fillBradescoRemessa(TRUVeBoleto& boleto, int titulos) {
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    boleto.NomeArqRemessa = QStringLiteral("bench.rem");
    boleto.Now = [] { return QDateTime(QDate(2026, 1, 14), QTime(10, 0)); };
    TRUVeCedente* c = boleto.Cedente();
    c->Nome = QStringLiteral("PADARIA");
    c->SetCNPJCPF(QStringLiteral("11222333000181"));
    c->SetAgencia(QStringLiteral("1234"));
    c->AgenciaDigito = QStringLiteral("5");
    c->SetConta(QStringLiteral("12345"));
    c->ContaDigito = QStringLiteral("6");
    c->CodigoCedente = QStringLiteral("4455");
    for (int i = 0; i < titulos; ++i) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QStringLiteral("09"));
        t->SetNossoNumero(QString::number(i + 1));
        t->SetVencimento(QDate(2026, 3, 5));
        t->DataDocumento = QDate(2026, 1, 14);
        t->SetValorDocumento(Currency(150.50));
        t->NumeroDocumento = QString::number(i + 1);
        t->SeuNumero = QStringLiteral("SEU%1").arg(i + 1);
        t->Sacado().NomeSacado = QStringLiteral("CLIENTE DE TESTE");
        t->Sacado().CNPJCPF = QStringLiteral("12345678909");
        t->Sacado().Logradouro = QStringLiteral("RUA DAS FLORES");
        t->Sacado().Numero = QStringLiteral("100");
        t->Sacado().Bairro = QStringLiteral("CENTRO");
        t->Sacado().Cidade = QStringLiteral("SAO PAULO");
        t->Sacado().UF = QStringLiteral("SP");
        t->Sacado().CEP = QStringLiteral("01310100");
    }
}

void BM_GerarRemessa400(benchmark::State& state) {
    const int titulos = int(state.range(0));
    TRUVeBoleto boleto;
    fillBradescoRemessa(boleto, titulos);
    // The file goes into memory that stays grown, as the floor's string does.
    QByteArray saida;
    const auto gerar = [&] {
        saida.resize(0);
        QBuffer buffer(&saida);
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(1, buffer);
        benchmark::DoNotOptimize(saida.size());
    };
    // As for reading: one file before the clock.
    gerar();
    for (auto _ : state)
        gerar();
    setLinesCounter(state, int64_t(titulos) + 2);
}
BENCHMARK(BM_GerarRemessa400)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the same number of 400-character detail lines formatted from plain values.
void BM_PlainWriter400(benchmark::State& state) {
    const int titulos = int(state.range(0));
    std::vector<PlainTitle> titles(static_cast<std::size_t>(titulos));
    for (int i = 0; i < titulos; ++i) {
        titles[std::size_t(i)].seuNumero = "SEU" + std::to_string(i + 1);
        titles[std::size_t(i)].nossoNumero = std::to_string(i + 1);
        titles[std::size_t(i)].documento = std::to_string(i + 1);
        titles[std::size_t(i)].valor = 15050;
        titles[std::size_t(i)].vencimento = 50326;
    }
    std::string out;
    const auto put = [](char* line, int position, int size, std::string_view text) {
        std::memcpy(line + position - 1, text.data(), std::min<std::size_t>(text.size(), std::size_t(size)));
    };
    const auto number = [](char* line, int position, int size, int64_t v) {
        for (int p = position - 1 + size - 1; p >= position - 1; --p, v /= 10)
            line[p] = char('0' + v % 10);
    };
    for (auto _ : state) {
        out.clear();
        out.reserve(std::size_t(titulos + 2) * 402);
        char line[402];
        line[400] = '\r';
        line[401] = '\n';
        std::memset(line, ' ', 400);
        put(line, 1, 19, "01REMESSA01COBRANCA");
        number(line, 395, 6, 1);
        out.append(line, 402);
        for (int i = 0; i < titulos; ++i) {
            const PlainTitle& t = titles[std::size_t(i)];
            std::memset(line, ' ', 400);
            line[0] = '1';
            put(line, 38, 25, t.seuNumero);
            number(line, 71, 11, std::stoll(t.nossoNumero));
            put(line, 111, 10, t.documento);
            number(line, 121, 6, t.vencimento);
            number(line, 127, 13, t.valor);
            put(line, 235, 40, "CLIENTE DE TESTE");
            put(line, 275, 40, "RUA DAS FLORES 100");
            number(line, 395, 6, i + 2);
            out.append(line, 402);
        }
        std::memset(line, ' ', 400);
        line[0] = '9';
        number(line, 395, 6, titulos + 2);
        out.append(line, 402);
        benchmark::DoNotOptimize(out.data());
    }
    setLinesCounter(state, int64_t(titulos) + 2);
}
BENCHMARK(BM_PlainWriter400)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
