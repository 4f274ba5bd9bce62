// Vortx: identity, the bank's modulus-11 digits, barcode, printed fields, the checked CNAB 400 remittance and
// its file name, the return reader and the code tables.
#include "bankslip/banks/ruve_banco_vortx.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_vortx_registros.h"
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

TALVEX_BANCO(cobBancoVortx, TRUVeBancoVortx, 310);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoVortx, 0, "02 03 04 05 06 07 08 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 51 52 53 54 55 56 57 59 60 61 62 63 64 65 69 71 72 73 74 75 76 77 78 79 80 82 83 85 86 87 88 89 90 91 92 93");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const char vortxSem240[] = "CNAB240 não permitido para o layout deste banco.";

// A field the bank takes as a number, as 64 bits: eleven-digit numbers and ten-digit accounts with their
// digit fit. Text that is not a number is refused, naming the field.
qint64 vortxNumero(const QString& texto, const char* campo) {
    bool ok = false;
    const qint64 n = textToInteger(texto, ok);
    if (!ok || n < 0)
        throw ERUVeBoleto(QStringLiteral("Para o banco Vórtx o campo %1 deve ser um número: \"%2\"")
                              .arg(QString::fromUtf8(campo), texto));
    return n;
}

QString vortxNumeroTexto(const QString& texto, int largura, const char* campo) {
    return fitLeft(QString::number(vortxNumero(texto, campo)), largura);
}

// Vortx has no 09: a simple write-off shares 07 with a partial settlement, and its text. Any other code reads
// as no occurrence.
const TabelaOcorrenciasRetorno& vortxOcorrencias() {
    static const TabelaOcorrenciasRetorno t = {
        .linhas = ocorrenciasBasicas(),
        .tipoFora = O::toTipoOcorrenciaNenhum,
        .codigoFora = nullptr,
        .descricaoFora = nullptr,
        .devolvidos = {{7, O::toRetornoLiquidadoParcialmente, "07-Baixa Simples"}},
        .comuns = bs2vortx::ocorrencias(),
    };
    return t;
}

// BS2's motives, but for one text Vortx's manual writes with a hyphen where BS2's has a dash.
const TabelaMotivos& vortxMotivos() {
    static const TabelaMotivos t = [] {
        TabelaMotivos m = bs2vortx::motivos();
        m.grupos.insert(m.grupos.begin(), {{O::toRetornoCobrancaContratual},
                                           {{42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO - PENDENTE DE ANÁLISE"}},
                                           nullptr,
                                           {}});
        // The rest of the group as BS2's.
        for (const GrupoMotivos& g : bs2vortx::motivos().grupos)
            if (g.tipos == m.grupos.front().tipos)
                m.grupos.front().comuns = g.motivos;
        return m;
    }();
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoVortx::TRUVeBancoVortx(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRetorno = &vortxOcorrencias();
    fpMotivosRejeicao = &vortxMotivos();
    fpOcorrenciasRemessa = &bs2vortx::remessa();
    fpRecusaRemessa240 = QString::fromUtf8(vortxSem240);
    fpRetornoDetalhe400 = &vortx::retornoDetalhe();
    fpRecusaRetorno240 = QString::fromUtf8(vortxSem240);
    Identificar({.numero = 310, .digito = 0, .nome = "VORTX", .tamanhoNossoNumero = 11});
    Identificar({.tamanhoConta = 9, .tamanhoCarteira = 3, .codigosMora = "012"});
    static const Tabelas400 tabelas400{&vortx::header(), &vortx::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
}

QString TRUVeBancoVortx::CalcularDigitoModulo11(const QString& digitos) {
    const int resto = somaPonderada(digitos, 9, 2) % 11;
    return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

QString TRUVeBancoVortx::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return CalcularDigitoModulo11(vortxNumeroTexto(RUVeTitulo->NossoNumero(), 11, "Nosso Número"));
}

QString TRUVeBancoVortx::CalcularDigitoCodigoBarras(const QString& CodigoBarras) {
    return CalcularDigitoModulo11(CodigoBarras);
}

QString TRUVeBancoVortx::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return vortxNumeroTexto(c->Agencia(), 4, "Agência") +
           vortxNumeroTexto(c->Conta() + c->ContaDigito, 10, "Conta e dígito") +
           vortxNumeroTexto(RUVeTitulo->NossoNumero(), 11, "Nosso Número");
}

void TRUVeBancoVortx::DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) {
    NossoNumero = QStringLiteral("0");
    Digito = QStringLiteral("0");
    const QString numero = ATitulo->NossoNumero();
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite) {
        if (numero.isEmpty() || numero == QString(11, QLatin1Char('0'))) {
            NossoNumero =
                QString(CalcularTamMaximoNossoNumero(ATitulo->Carteira(), numero), QLatin1Char('0'));
            return;
        }
        NossoNumero = numero;
        Digito = CalcularDigitoVerificador(ATitulo);
        return;
    }
    NossoNumero = numero;
    if (!numero.isEmpty())
        Digito = CalcularDigitoVerificador(ATitulo);
}

QString TRUVeBancoVortx::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString& codigo = c->CodigoCedente;
    return vortxNumeroTexto(c->Agencia(), 4, "Agência") + QLatin1Char('/') + codigo.left(codigo.size() - 1) +
           QLatin1Char('-') + codigo.right(1);
}

QString TRUVeBancoVortx::CalcularNomeArquivoRemessa() {
    const TRUVeBoleto* comp = boleto();
    const QString prefixo = comp->PrefixArqRemessa.isEmpty() ? QStringLiteral("CVX") : comp->PrefixArqRemessa;
    return NomeArquivoRemessaDoDia(QFileInfo(prefixo).fileName() +
                                       comp->Now().date().toString(QStringLiteral("ddMMyy")) +
                                       fitLeft(comp->Cedente()->Conta(), 9),
                                   comp->Homologacao ? QStringLiteral(".TST") : QStringLiteral(".REM"), 1, 2);
}

void TRUVeBancoVortx::CompletarHeader400(CnabRecordWriter& w) {
    w.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao);
}

void TRUVeBancoVortx::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    static const QRegularExpression letra(QStringLiteral("[A-Za-z]"));
    if (t->NumeroDocumento.contains(letra))
        throw ERUVeBoleto(
            QStringLiteral("Para o banco Vórtx o campo Número documento pode conter apenas números"));
    if (t->CodigoMoraJuros != TRUVeCodigoJuros::cjValorDia)
        throw ERUVeBoleto(QStringLiteral(
            "Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."));
    if (t->ValorDesconto > Currency(0) && !t->DataDesconto.isValid())
        throw ERUVeBoleto(QStringLiteral("Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o "
                                         "\"ValorDesconto\" for maior que zero."));
    const TRUVeSacado& s = t->Sacado();
    if (s.Pessoa != TRUVePessoa::pFisica && s.Pessoa != TRUVePessoa::pJuridica)
        throw ERUVeBoleto(QStringLiteral("Para o banco Vórtx os tipos aceitos para a propriedade "
                                         "\"Sacado.Pessoa\" são: [pFisica, pJuridica]."));
    // The record has room only for a registration; any other command would reach the bank as one.
    if (t->OcorrenciaOriginal.Tipo != O::toRemessaRegistrar) {
        QString codigo = TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo);
        for (int c = 2; c <= 99; ++c)
            if (bs2vortx::tipoRemessa(c) == t->OcorrenciaOriginal.Tipo)
                codigo = twoDigitCode(c);
        throw ERUVeBoleto(
            QStringLiteral("Para o banco Vórtx só se enviam registros de títulos: o título %1 traz "
                           "a ocorrência de remessa %2, que não é enviada.")
                .arg(t->NumeroDocumento, codigo));
    }
    const TRUVeCedente* c = boleto()->Cedente();
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, t);
    const bool desconto = t->ValorDesconto > Currency(0);
    const QString especie = t->EspecieDoc == QLatin1String("DM")   ? QStringLiteral("01")
                            : t->EspecieDoc == QLatin1String("DS") ? QStringLiteral("12")
                                                                   : t->EspecieDoc.left(2);
    QStringList endereco;
    for (const QString& parte : {s.Logradouro, s.Numero, s.Complemento})
        if (!parte.trimmed().isEmpty())
            endereco << parte.trimmed();
    const QString mensagem = removeAccents(t->Mensagem.join(QLatin1Char(' ')));
    const QString cidade = cnabNameText(s.Cidade.left(10).trimmed()).leftJustified(10, QLatin1Char(' '));

    w.set("inscricao", c->CNPJCPF())
        .set("carteira", t->Carteira().trimmed())
        .setCount("agencia", vortxNumero(c->Agencia(), "Agência"))
        .set("agenciaDigito", c->AgenciaDigito.isEmpty() ? QStringLiteral("0") : c->AgenciaDigito.left(1))
        .setCount("conta", vortxNumero(c->Conta(), "Conta"))
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setAmount("multa", (long double)t->PercentualMulta)
        .set("nossoNumero", nossoNumero)
        .set("digito", digito)
        .set("emissao", c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "2" : "1")
        .set("numeroDocumento", fitLeft(t->NumeroDocumento, 10))
        .set("especie", especie)
        .set("instrucao1", t->Instrucao1)
        .set("instrucao2", t->Instrucao2)
        .setDate("dataDesconto", desconto ? t->DataDesconto : QDate())
        .set("endereco", endereco.join(QLatin1Char(' ')))
        .set("mensagem", mensagem)
        .set("cidadeUf", cidade + s.UF.trimmed());
}

void TRUVeBancoVortx::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header = HeaderDoRetorno(vortx::retornoHeader(), ARetorno);
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    const QDate dataArquivo = header.date("dataArquivo");
    m_nomeRetorno = header.trimmed("nomeEmpresa");

    TomarArquivoDoRetorno({dataArquivo, numeroArquivo});
}

void TRUVeBancoVortx::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordLayout& detalhe = vortx::retornoDetalhe();
    // Every title belongs to the configured agency and account, or nothing of the file is taken.
    const qint64 agencia = r.integer("agencia"), conta = r.integer("conta");
    if (!comp->LeCedenteRetorno && (agencia != onlyDigits(cedente->Agencia()).toLongLong() ||
                                    conta != onlyDigits(cedente->Conta()).toLongLong()))
        throw ERUVeBoleto(QStringLiteral("Arquivo de retorno %1, linha %2: Agencia: %3 \\ Conta: %4 do "
                                         "arquivo não correspondem aos dados do Cedente!\r\nNada do arquivo "
                                         "foi lido nem lançado.")
                              .arg(comp->NomeArqRetorno)
                              .arg(r.lineNumber())
                              .arg(r.text("agencia"), r.text("conta")));
    conferirCampos(r, detalhe,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataCredito", "valor", "desconto",
                    "valorRecebido", "juros"});
    conferirNossoNumero400(r, detalhe, comp->NomeArqRetorno);
    if (comp->LeCedenteRetorno) {
        cedente->CodigoCedente = r.text("conta");
        cedente->Nome = m_nomeRetorno;
        t->SetCarteira(r.text("carteira"));
        cedente->SetAgencia(r.text("agencia"));
        cedente->SetConta(r.text("conta"));
    }
    t->SeuNumero = r.text("seuNumero");
    t->SetNossoNumero(r.trimmed("nossoNumero"));
    t->NumeroDocumento = r.text("numeroDocumento");
    const int codigo = TomarOcorrenciaDoRetorno(t, r);
    // A code that is not a number is kept as read, described as one the tables do not list.
    if (codigo == 3 || codigo == 24 || codigo == 27 || codigo == 32)
        LerMotivosRetorno(t, r.view("motivos"), MotivoRetorno::Tabela, true);
    t->DataOcorrencia = r.date("dataOcorrencia");
    const QString especie = r.text("especie");
    t->EspecieDoc = especie.trimmed().isEmpty() ? QStringLiteral("DM") : especie;
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"desconto", "valorRecebido", "juros"});
    if (r.date("dataCredito").isValid())
        t->DataCredito = r.date("dataCredito");
}
