#pragma once
// The account, payer and title the bank tests start from. Each test names only the values its bank's
// records are checked against; what it leaves out is the shared payer and title, or not set at all.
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
};

// The bank, the assignor and a clock fixed at 20 February 2025, 10:00.
inline TRUVeCedente* configurarConta(TRUVeBoleto& boleto, const ContaTeste& conta) {
    boleto.Banco()->SetTipoCobranca(conta.tipo);
    TRUVeCedente* c = boleto.Cedente();
    const auto texto = [](const char* s) { return QString::fromUtf8(s); };
    c->Nome = texto(conta.nome);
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
    boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
    return c;
}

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

// A title due 10 March 2025, issued 20 February 2025.
struct TituloTeste {
    QString carteira;
    QString nosso;
    double valor = 123.45;
    QString numeroDocumento = QStringLiteral("NF-1");
    QString seuNumero; // null: not set
    const char* especie = nullptr;
    PagadorTeste pagador = {};
};

inline TRUVeTitulo* novoTitulo(TRUVeBoleto& boleto, const TituloTeste& d) {
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetCarteira(d.carteira);
    t->SetNossoNumero(d.nosso);
    t->SetVencimento(QDate(2025, 3, 10));
    t->DataDocumento = QDate(2025, 2, 20);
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
