// CNAB remittances of many titles written through the bank classes, each beside a plain writer that fills
// the same fields from plain values into the same bytes (checked before the clock), in the same run.
#include "bench_pares.h"

#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void fillBradescoRemessa(TRUVeBoleto& boleto, int titulos, TRUVeLayoutRemessa layout) {
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto.LayoutRemessa = layout;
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
    c->Convenio = QStringLiteral("4455");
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

QByteArray programa(TRUVeBoleto& boleto) {
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(1, buffer);
    return saida;
}

// The floor's titles: the values the bank's records carry, as plain numbers and texts.
struct PlainTitulo {
    int64_t nossoNumero = 0, valor = 0;
    std::string seuNumero, documento, nome, cpf, logradouro, numero, bairro, cidade, uf, cep;
    int vencimento[3] = {}, emissao[3] = {};
};

std::vector<PlainTitulo> plainTitulos(int titulos) {
    std::vector<PlainTitulo> v(static_cast<std::size_t>(titulos));
    for (int i = 0; i < titulos; ++i) {
        PlainTitulo& t = v[std::size_t(i)];
        t.nossoNumero = i + 1;
        t.valor = 15050;
        t.seuNumero = "SEU" + std::to_string(i + 1);
        t.documento = std::to_string(i + 1);
        t.nome = "CLIENTE DE TESTE";
        t.cpf = "12345678909";
        t.logradouro = "RUA DAS FLORES";
        t.numero = "100";
        t.bairro = "CENTRO";
        t.cidade = "SAO PAULO";
        t.uf = "SP";
        t.cep = "01310100";
        t.vencimento[0] = 5, t.vencimento[1] = 3, t.vencimento[2] = 2026;
        t.emissao[0] = 14, t.emissao[1] = 1, t.emissao[2] = 2026;
    }
    return v;
}

// A fixed-width line being filled: texts left-aligned and cut, numbers zero-filled, dates as digits.
struct Linha {
    char* p;
    void text(int pos, int size, std::string_view t) {
        std::memcpy(p + pos - 1, t.data(), std::min<std::size_t>(t.size(), std::size_t(size)));
    }
    void number(int pos, int size, int64_t v) {
        for (int i = pos - 1 + size - 1; i >= pos - 1; --i, v /= 10)
            p[i] = char('0' + v % 10);
    }
    void zeros(int pos, int size) { std::memset(p + pos - 1, '0', std::size_t(size)); }
    void date6(int pos, const int d[3]) {
        number(pos, 2, d[0]), number(pos + 2, 2, d[1]), number(pos + 4, 2, d[2] % 100);
    }
    void date8(int pos, const int d[3]) { number(pos, 2, d[0]), number(pos + 2, 2, d[1]), number(pos + 4, 4, d[2]); }
};

// Bradesco's digit of the wallet and number: modulo 11, weights 2 to 7 from the right; 1 is "P".
char digitoBradesco(int carteira, int64_t nosso) {
    int soma = 0, peso = 2;
    for (int i = 0; i < 11; ++i, nosso /= 10, peso = peso == 7 ? 2 : peso + 1)
        soma += int(nosso % 10) * peso;
    for (int i = 0; i < 2; ++i, carteira /= 10, peso = peso == 7 ? 2 : peso + 1)
        soma += (carteira % 10) * peso;
    const int r = soma % 11;
    return r == 0 ? '0' : r == 1 ? 'P' : char('0' + 11 - r);
}

std::string endereco(const PlainTitulo& t) {
    return t.logradouro + ' ' + t.numero + "  " + t.bairro;
}

void plainRemessa400(const std::vector<PlainTitulo>& titulos, std::string& out) {
    out.clear();
    out.reserve((titulos.size() + 2) * 402);
    char buf[402];
    buf[400] = '\r', buf[401] = '\n';
    Linha l{buf};
    const int hoje[3] = {14, 1, 2026};
    std::memset(buf, ' ', 400);
    l.text(1, 19, "01REMESSA01COBRANCA");
    l.number(27, 20, 4455);
    l.text(47, 30, "PADARIA");
    l.text(77, 11, "237BRADESCO");
    l.date6(95, hoje);
    l.text(109, 2, "MX");
    l.number(111, 7, 1);
    l.number(395, 6, 1);
    out.append(buf, 402);
    int seq = 2;
    for (const PlainTitulo& t : titulos) {
        std::memset(buf, ' ', 400);
        buf[0] = '1';
        l.zeros(2, 19);
        buf[20] = '0';
        l.number(22, 3, 9);
        l.number(25, 5, 1234);
        l.number(30, 7, 12345);
        buf[36] = '6';
        l.text(38, 25, t.seuNumero);
        l.zeros(63, 8);
        l.number(71, 11, t.nossoNumero);
        buf[81] = digitoBradesco(9, t.nossoNumero);
        l.zeros(83, 10);
        buf[92] = '2';
        buf[105] = '2';
        l.number(109, 2, 1);
        l.text(111, 10, t.documento);
        l.date6(121, t.vencimento);
        l.number(127, 13, t.valor);
        l.zeros(140, 8);
        l.number(148, 2, 1);
        buf[149] = 'N';
        l.date6(151, t.emissao);
        l.zeros(157, 62);
        l.number(219, 2, t.cpf.size() == 11 ? 1 : 2);
        l.zeros(221, 14 - int(t.cpf.size()));
        l.text(235 - int(t.cpf.size()), int(t.cpf.size()), t.cpf);
        l.text(235, 40, t.nome);
        l.text(275, 40, endereco(t));
        l.text(327, 8, t.cep);
        l.number(395, 6, seq++);
        out.append(buf, 402);
    }
    std::memset(buf, ' ', 400);
    buf[0] = '9';
    l.number(395, 6, seq);
    out.append(buf, 402);
}

void plainRemessa240(const std::vector<PlainTitulo>& titulos, std::string& out) {
    out.clear();
    out.reserve((titulos.size() * 2 + 4) * 242);
    char buf[242];
    buf[240] = '\r', buf[241] = '\n';
    Linha l{buf};
    const int hoje[3] = {14, 1, 2026};
    const auto empresa = [&](int pos) { // inscription, agreement, agency and account of the assignor
        buf[pos - 1] = '2';
        l.number(pos + 1, 14, 11222333000181);
        l.number(pos + 15, 20, 4455);
        l.number(pos + 35, 5, 1234);
        buf[pos + 39] = '5';
        l.number(pos + 41, 12, 12345);
        buf[pos + 52] = '6';
        buf[pos + 53] = ' ';
    };
    std::memset(buf, ' ', 240);
    l.text(1, 8, "23700000");
    empresa(18);
    l.text(73, 30, "PADARIA");
    l.text(103, 30, "BRADESCO");
    buf[142] = '1';
    l.date8(144, hoje);
    l.number(152, 6, 100000);
    l.number(158, 6, 1);
    l.text(164, 3, "084");
    l.number(167, 5, 6250);
    l.text(192, 16, "REMESSA-PRODUCAO");
    out.append(buf, 242);
    std::memset(buf, ' ', 240);
    l.text(1, 11, "23700011R01");
    l.text(14, 3, "042");
    buf[17] = '2';
    l.number(19, 15, 11222333000181);
    l.number(34, 20, 4455);
    l.number(54, 5, 1234);
    buf[58] = '5';
    l.number(60, 12, 12345);
    buf[71] = '6';
    l.text(74, 30, "PADARIA");
    l.number(184, 8, 1);
    l.date8(192, hoje);
    l.zeros(200, 8);
    out.append(buf, 242);
    int seq = 1;
    for (const PlainTitulo& t : titulos) {
        std::memset(buf, ' ', 240);
        l.text(1, 8, "23700013");
        l.number(9, 5, seq++);
        buf[13] = 'P';
        l.number(16, 2, 1);
        l.number(18, 5, 1234);
        buf[22] = '5';
        l.number(24, 12, 12345);
        buf[35] = '6';
        l.number(38, 3, 9);
        l.zeros(41, 5);
        l.number(46, 11, t.nossoNumero);
        buf[56] = digitoBradesco(9, t.nossoNumero);
        l.text(58, 5, "11122");
        l.text(63, 15, t.documento);
        l.date8(78, t.vencimento);
        l.number(86, 15, t.valor);
        l.zeros(101, 6);
        l.number(107, 2, 2);
        buf[108] = 'N';
        l.date8(110, t.emissao);
        buf[117] = '3';
        l.zeros(119, 77);
        l.text(196, 25, t.seuNumero);
        l.text(221, 3, "300");
        buf[223] = '2';
        l.zeros(225, 3);
        l.number(228, 2, 9);
        l.zeros(230, 10);
        out.append(buf, 242);
        std::memset(buf, ' ', 240);
        l.text(1, 8, "23700013");
        l.number(9, 5, seq++);
        buf[13] = 'Q';
        l.number(16, 2, 1);
        l.number(18, 1, t.cpf.size() == 11 ? 1 : 2);
        l.zeros(19, 15 - int(t.cpf.size()));
        l.text(34 - int(t.cpf.size()), int(t.cpf.size()), t.cpf);
        l.text(34, 40, t.nome);
        l.text(74, 40, endereco(t));
        l.text(114, 15, t.bairro);
        l.text(129, 8, t.cep);
        l.text(137, 15, t.cidade);
        l.text(152, 2, t.uf);
        l.zeros(154, 16);
        l.zeros(210, 3);
        out.append(buf, 242);
    }
    std::memset(buf, ' ', 240);
    l.text(1, 8, "23700015");
    l.number(18, 6, seq + 1);
    int64_t soma = 0;
    for (const PlainTitulo& t : titulos)
        soma += t.valor;
    l.number(24, 6, int64_t(titulos.size()));
    l.number(30, 17, soma);
    l.zeros(47, 69);
    out.append(buf, 242);
    std::memset(buf, ' ', 240);
    l.text(1, 8, "23799999");
    l.number(18, 6, 1);
    l.number(24, 6, seq + 3);
    l.zeros(30, 6);
    out.append(buf, 242);
}

// The program's remittance beside the plain writer's, which must be the same bytes.
void remessa(benchmark::State& state, TRUVeLayoutRemessa layout) {
    const int titulos = int(state.range(0));
    TRUVeBoleto boleto;
    fillBradescoRemessa(boleto, titulos, layout);
    const std::vector<PlainTitulo> plain = plainTitulos(titulos);
    const bool c400 = layout == TRUVeLayoutRemessa::c400;
    QByteArray saida;
    std::string piso;
    const auto gerar = [&] {
        saida.resize(0);
        QBuffer buffer(&saida);
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(1, buffer);
        benchmark::DoNotOptimize(saida.size());
    };
    const auto escrever = [&] {
        c400 ? plainRemessa400(plain, piso) : plainRemessa240(plain, piso);
        benchmark::DoNotOptimize(piso.data());
    };
    gerar();
    escrever();
    if (std::string_view(saida.constData(), std::size_t(saida.size())) != piso) {
        std::size_t d = 0;
        while (d < piso.size() && d < std::size_t(saida.size()) && piso[d] == saida[qsizetype(d)])
            ++d;
        const std::size_t w = c400 ? 402 : 242;
        state.SkipWithError(("the plain writer differs from the bank's file at line " + std::to_string(d / w + 1) +
                             ", position " + std::to_string(d % w + 1))
                                .c_str());
        return;
    }
    const int64_t linhas = c400 ? int64_t(titulos) + 2 : int64_t(titulos) * 2 + 4;
    talvex::bench::bank::alternar(state, linhas, gerar, escrever);
}

void BM_Remessa400(benchmark::State& state) {
    remessa(state, TRUVeLayoutRemessa::c400);
}
BENCHMARK(BM_Remessa400)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Remessa240(benchmark::State& state) {
    remessa(state, TRUVeLayoutRemessa::c240);
}
BENCHMARK(BM_Remessa240)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
