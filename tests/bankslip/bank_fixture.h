#pragma once
// The account, payer and title the bank tests start from. Each test names only the values its bank's
// records are checked against; what it leaves out is the shared payer and title, or not set at all.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDateTime>
#include <optional>

namespace talvex::bankslip::testing {

// A field left null is not touched; the optional ones are set only when given, so that a test that changed
// them keeps its change when it sets the account up again.
struct ContaTeste {
    TRUVeTipoCobranca tipo = TRUVeTipoCobranca::cobNenhum;
    const char* nome = "Padaria Pão Quente";
    const char* cidade = nullptr;
    const char* cnpj = "11.222.333/0001-81";
    const char* agencia = "1234";
    const char* agenciaDigito = nullptr;
    const char* conta = "12345";
    const char* contaDigito = nullptr;
    const char* codigoCedente = nullptr;
    const char* convenio = nullptr;
    const char* operacao = nullptr;
    const char* codigoTransmissao = nullptr;
    const char* modalidade = nullptr;
    std::optional<TRUVePessoaCedente> tipoInscricao;
    std::optional<TRUVeResponEmissao> responEmissao;
    std::optional<TRUVeCaracTitulo> caracTitulo;
    QDate dia = QDate(2025, 2, 20);
    QTime hora = QTime(10, 0);
};

// The bank, the assignor and a clock fixed at the account's day and hour (20 February 2025, 10:00 unless
// given).
inline TRUVeCedente* configurarConta(TRUVeBoleto& boleto, const ContaTeste& conta) {
    boleto.Banco()->SetTipoCobranca(conta.tipo);
    TRUVeCedente* c = boleto.Cedente();
    const auto texto = [](const char* s) { return QString::fromUtf8(s); };
    c->Nome = texto(conta.nome);
    if (conta.cidade)
        c->Cidade = texto(conta.cidade);
    if (conta.tipoInscricao)
        c->TipoInscricao = *conta.tipoInscricao;
    c->SetCNPJCPF(texto(conta.cnpj));
    c->SetAgencia(texto(conta.agencia));
    if (conta.agenciaDigito)
        c->AgenciaDigito = texto(conta.agenciaDigito);
    c->SetConta(texto(conta.conta));
    if (conta.contaDigito)
        c->ContaDigito = texto(conta.contaDigito);
    if (conta.codigoCedente)
        c->CodigoCedente = texto(conta.codigoCedente);
    if (conta.convenio)
        c->Convenio = texto(conta.convenio);
    if (conta.operacao)
        c->Operacao = texto(conta.operacao);
    if (conta.codigoTransmissao)
        c->CodigoTransmissao = texto(conta.codigoTransmissao);
    if (conta.modalidade)
        c->Modalidade = texto(conta.modalidade);
    if (conta.responEmissao)
        c->ResponEmissao = *conta.responEmissao;
    if (conta.caracTitulo)
        c->CaracTitulo = *conta.caracTitulo;
    boleto.Now = [agora = QDateTime(conta.dia, conta.hora)] { return agora; };
    return c;
}

// The account several banks' tests share: "PADARIA" by CNPJ digits, agency 1234-5, account 12345-6.
inline ContaTeste contaPadaria(TRUVeTipoCobranca tipo, const char* codigoCedente = nullptr) {
    return {.tipo = tipo,
            .nome = "PADARIA",
            .cnpj = "11222333000181",
            .agenciaDigito = "5",
            .contaDigito = "6",
            .codigoCedente = codigoCedente};
}

// A field left null is not set.
struct PagadorTeste {
    const char* nome = "José da Silva";
    TRUVePessoa pessoa = TRUVePessoa::pFisica;
    const char* documento = "123.456.789-09";
    const char* logradouro = "Rua A";
    const char* numero = "10";
    const char* complemento = nullptr;
    const char* bairro = "Centro";
    const char* cep = "01310-100";
    const char* cidade = "São Paulo";
    const char* uf = "SP";
    const char* email = nullptr;
};

// A payer known by name, document and postcode only.
constexpr PagadorTeste pagadorSemEndereco(const char* nome, const char* documento = "123.456.789-09",
                                          const char* cep = "01310-100") {
    return {.nome = nome,
            .documento = documento,
            .logradouro = nullptr,
            .numero = nullptr,
            .bairro = nullptr,
            .cep = cep,
            .cidade = nullptr,
            .uf = nullptr};
}

// Payers some banks' tests share: "Cliente" by CPF digits with the street, postcode, city and state but no
// district; the same with only street, number and postcode; and one with no field set at all.
inline constexpr PagadorTeste kClienteSemBairro{
    .nome = "Cliente", .documento = "12345678909", .bairro = nullptr};
inline constexpr PagadorTeste kClienteSoRua{.nome = "Cliente",
                                            .documento = "12345678909",
                                            .bairro = nullptr,
                                            .cep = "01310100",
                                            .cidade = nullptr,
                                            .uf = nullptr};
inline constexpr PagadorTeste kPagadorVazio = pagadorSemEndereco(nullptr, nullptr, nullptr);

// A title due 10 March 2025 and issued 20 February 2025 unless given.
struct TituloTeste {
    QString carteira;
    QString nosso;
    double valor = 123.45;
    QDate vencimento = QDate(2025, 3, 10);
    QDate emissao = QDate(2025, 2, 20);
    bool semNossoNumero = false; // a title never numbered keeps an empty nosso número
    QString numeroDocumento = QStringLiteral("NF-1");
    QString seuNumero; // null: not set
    const char* especie = nullptr;
    PagadorTeste pagador = {};
};

// A title due 21 February 2025, the day after the clock, of kind DM and the beneficiary's number P1.
inline TituloTeste tituloDia21(const char* carteira, const char* nosso, const PagadorTeste& pagador) {
    return {.carteira = QString::fromLatin1(carteira),
            .nosso = QString::fromLatin1(nosso),
            .vencimento = QDate(2025, 2, 21),
            .seuNumero = QStringLiteral("P1"),
            .especie = "DM",
            .pagador = pagador};
}

// A title whose document is "NF-" and the beneficiary's number "S" followed by its nosso número.
inline TituloTeste tituloNumerado(const char* carteira, const char* nosso, double valor) {
    return {.carteira = QString::fromLatin1(carteira),
            .nosso = QString::fromLatin1(nosso),
            .valor = valor,
            .numeroDocumento = QStringLiteral("NF-%1").arg(QString::fromLatin1(nosso)),
            .seuNumero = QStringLiteral("S%1").arg(QString::fromLatin1(nosso))};
}

inline TRUVeTitulo* novoTitulo(TRUVeBoleto& boleto, const TituloTeste& d) {
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetCarteira(d.carteira);
    if (!d.semNossoNumero)
        t->SetNossoNumero(d.nosso);
    t->SetVencimento(d.vencimento);
    t->DataDocumento = d.emissao;
    t->SetValorDocumento(Currency(d.valor));
    t->NumeroDocumento = d.numeroDocumento;
    if (!d.seuNumero.isNull())
        t->SeuNumero = d.seuNumero;
    if (d.especie)
        t->EspecieDoc = QString::fromUtf8(d.especie);
    const PagadorTeste& p = d.pagador;
    TRUVeSacado& s = t->Sacado();
    s.NomeSacado = QString::fromUtf8(p.nome);
    s.Pessoa = p.pessoa;
    s.CNPJCPF = QString::fromUtf8(p.documento);
    s.Logradouro = QString::fromUtf8(p.logradouro);
    s.Numero = QString::fromUtf8(p.numero);
    if (p.complemento)
        s.Complemento = QString::fromUtf8(p.complemento);
    s.Bairro = QString::fromUtf8(p.bairro);
    s.CEP = QString::fromUtf8(p.cep);
    s.Cidade = QString::fromUtf8(p.cidade);
    s.UF = QString::fromUtf8(p.uf);
    if (p.email)
        s.Email = QString::fromUtf8(p.email);
    return t;
}

} // namespace talvex::bankslip::testing
