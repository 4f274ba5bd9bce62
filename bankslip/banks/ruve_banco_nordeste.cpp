// Banco do Nordeste: digit, barcode, printed fields, the CNAB 400 remittance and its return.
#include "bankslip/banks/ruve_banco_nordeste.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_nordeste_registros.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_prazos.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Plugs bank 4 into the slip framework: the constructor hands the base class its sizes, record
// layouts and code tables, and the overrides fill in what the bank does differently.
// TipoOperacaoDoTitulo stands in front of both the barcode and the remittance detail, so a title
// it refuses reaches neither. CalcularDigitoVerificador feeds the same two places, which keeps the
// printed slip and the file in agreement. On the return, the header reader also looks at the first
// detail to identify the assignor, and the detail reader needs the occurrence before it can
// interpret the columns that follow.
TALVEX_BANCO(cobBancoDoNordeste, TRUVeBancoNordeste, 4);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoDoNordeste, 0, "02 04 06 07 08 09 10 11 12 13 14 15 18 19 20 21 22 51");
// clang-format on

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

// The base keeps pointers to the tables, not copies, so what is handed over here has to outlive
// the object. Both movement pointers share one table, which keeps the codes accepted for a
// remittance and those written to CNAB 400 the same.
TRUVeBancoNordeste::TRUVeBancoNordeste(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRemessa = fpMovimentos400 = &movimentos::bradesco400();
    fpRecusaRemessa240 = QStringLiteral("O Banco do Nordeste recebe remessas somente no layout CNAB 400.");
    fpRetornoDetalhe400 = &nordeste::detalheRetorno();
    Identificar({.numero = 4, .digito = 3, .nome = "Banco do Nordeste"});
    Identificar({.tamanhoNossoNumero = 7, .tamanhoConta = 7, .tamanhoCarteira = 2});
    // Static because fpTabelas400 keeps its address after the constructor returns.
    static const Tabelas400 tabelas400{&nordeste::header400(), &nordeste::detalhe400(), nullptr, false,
                                       &upperAsciiLetters};
    fpTabelas400 = &tabelas400;
    fpCampoNossoNumero = CampoNossoNumero::NumeroDigito;
    // Only the CNAB 400 motives are asked for, since the bank has no 240 remittance.
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::Nordeste, TRUVeLayoutRemessa::c400);
    fpOcorrenciasRetorno = &nordeste::tabelaOcorrencias();
}

QString TRUVeBancoNordeste::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11, weights 2 to 8 from the right; remainders 0 and 1 give 0.
    const int resto = somaPonderada(onlyDigits(RUVeTitulo->NossoNumero()), 2, 8) % 11;
    // Remainders 0 and 1 would give 11 and 10, too wide for the single digit position. Number
    // 1234567 sums to 112, remainder 2, digit 9; number 0000006 sums to 12, remainder 1, digit 0.
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

// The lookup is exact, with no trimming or padding: "01" gives "21", but "1" is not a key.
QString TRUVeBancoNordeste::CarteiraToTipoOperacao(const QString& Carteira) const {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("01"), "21"}, {QStringLiteral("02"), "41"}, {QStringLiteral("04"), "21"},
        {QStringLiteral("05"), "41"}, {QStringLiteral("06"), "31"}, {QStringLiteral("I"), "51"},
    };
    const auto it = t.constFind(Carteira);
    // An unknown wallet comes back unchanged, so a title that already stores a type such as "21"
    // keeps it. Whether the result is usable is decided in TipoOperacaoDoTitulo.
    return it != t.constEnd() ? QString::fromLatin1(it.value()) : Carteira;
}

QString TRUVeBancoNordeste::TipoOperacaoDoTitulo(TRUVeTitulo* ATitulo) const {
    // Without this test an empty number would still get a digit, 0 from a zero sum, and the free
    // field would come out seven positions short.
    if (ATitulo->NossoNumero().isEmpty())
        throw ERUVeBoleto(
            QStringLiteral(
                "Título %1: informe o nosso número; o Banco do Nordeste não aceita título sem ele.")
                .arg(tituloNaRecusa(ATitulo)));
    const QString tipo = CarteiraToTipoOperacao(ATitulo->Carteira());
    // Wallet "1" comes back from the lookup as one character and stops here, while "06" becomes
    // "31" and passes.
    if (tipo.size() != 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a carteira \"%2\" não tem tipo de operação de dois "
                                         "caracteres no Banco do Nordeste.")
                              .arg(tituloNaRecusa(ATitulo), ATitulo->Carteira()));
    return tipo;
}

// Builds the 25 positions of the free field: agency 4, account 7, account digit 1, number 7, its
// digit 1, operation type 2 and three zeros. The number is joined as it stands, so the total
// relies on it having seven characters.
QString TRUVeBancoNordeste::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Resolved before anything is joined, so that a refused title raises its error and yields no
    // partial field.
    const QString tipo = TipoOperacaoDoTitulo(RUVeTitulo);
    return fitLeft(onlyDigits(c->Agencia()), 4).left(4) + fitLeft(onlyDigits(c->Conta()), 7).left(7) +
           fitLeft(c->ContaDigito, 1).left(1) + RUVeTitulo->NossoNumero() +
           CalcularDigitoVerificador(RUVeTitulo) + tipo + QStringLiteral("000");
}

// Uses the stored text without fitting or filtering, giving for example "0123 / 1234567-8".
QString TRUVeBancoNordeste::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    return c->Agencia() + QStringLiteral(" / ") + c->Conta() + QLatin1Char('-') + c->ContaDigito;
}

// Calls the plain lookup and not TipoOperacaoDoTitulo, so an unmapped wallet is printed as it is
// and raises no error.
QString TRUVeBancoNordeste::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return CarteiraToTipoOperacao(RUVeTitulo->Carteira());
}

// Cuts agency, account and digit exactly as the barcode does, so both name the same account.
void TRUVeBancoNordeste::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("agencia", fitLeft(onlyDigits(c->Agencia()), 4).left(4))
        .set("conta", fitLeft(onlyDigits(c->Conta()), 7).left(7))
        .set("contaDigito", fitLeft(c->ContaDigito, 1).left(1));
}

void TRUVeBancoNordeste::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    const QString titulo = tituloNaRecusa(RUVeTitulo);
    // Called only for its refusals; the type itself has no column in this record.
    TipoOperacaoDoTitulo(RUVeTitulo);
    const int dias = RUVeTitulo->DiasDeProtesto();
    // The protest days end in a two-column field, so the term is checked before any field is
    // written.
    recusarPrazoLongo(RUVeTitulo, dias, "protesto", Nome());
    // Bradesco's codes, a kind looked up trimmed.
    static const TabelaEspecies tabela{.comuns = especies::bradesco400(), .apara = true};
    const QString especie = codigoEspecie(tabela, RUVeTitulo->EspecieDoc);
    // A species of no code goes as it stands: one of other than two characters would be another species.
    if (especie.size() != 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código no Banco do Nordeste; "
                                         "informe uma espécie da tabela do banco ou um código de dois "
                                         "caracteres.")
                              .arg(titulo, RUVeTitulo->EspecieDoc));

    double multa = RUVeTitulo->PercentualMulta;
    // A fixed fine is turned into a percentage because the record has no column for an amount:
    // 5.00 on a title of 250.00 gives 2. A title without a value gives 0, which avoids the
    // division.
    if (RUVeTitulo->MultaValorFixo) {
        const double valor = RUVeTitulo->ValorDocumento().toDouble();
        multa = valor > 0 ? RUVeTitulo->PercentualMulta / valor * 100.0 : 0;
    }
    // Trimmed first, so that an instruction of blanks counts as absent. Two absent ones go as four
    // zeros; otherwise each takes two of the four columns.
    const QString i1 = RUVeTitulo->Instrucao1.trimmed(), i2 = RUVeTitulo->Instrucao2.trimmed();
    const QString instrucoes =
        i1.isEmpty() && i2.isEmpty() ? QStringLiteral("0000") : fitLeft(i1, 2) + fitLeft(i2, 2);
    const TRUVeResponEmissao r = c->ResponEmissao;
    const char* emissao = c->CaracTitulo == TRUVeCaracTitulo::tcSimples
                              ? (r == TRUVeResponEmissao::tbBancoEmite ? "1" : "4")
                          : c->CaracTitulo == TRUVeCaracTitulo::tcVinculada
                              ? (r == TRUVeResponEmissao::tbBancoEmite ? "2" : "5")
                              : "I";
    // The fine's column takes whole percentages, so 2.5 is written as 2. Acceptance goes as N for
    // anything but atSim, and a protest term below one day is written as 99.
    w.setCount("agencia", integerOrZero(onlyDigits(c->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(c->Conta())))
        .set("contaDigito", fitLeft(c->ContaDigito, 1).left(1))
        .setCount("percentualMulta", qint64(std::trunc(multa)))
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("digito", CalcularDigitoVerificador(RUVeTitulo))
        .setAmount("valorDesconto1", RUVeTitulo->ValorDesconto)
        .set("carteira", emissao)
        .set("especie", especie)
        .set("aceite", RUVeTitulo->Aceite == TRUVeAceiteTitulo::atSim ? "S" : "N")
        .set("instrucoes", instrucoes)
        .setDate("dataDesconto", dataDesde2000(RUVeTitulo->DataDesconto))
        .set("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero)
        .set("complemento", s.Complemento)
        // Digits only: a stored "01310-100" cut to eight positions would name another postal code.
        .set("cep", onlyDigits(s.CEP))
        .set("mensagem",
             RUVeTitulo->Mensagem.isEmpty() ? QString() : removeAccents(RUVeTitulo->Mensagem.first()))
        .setCount("diasProtesto", dias >= 1 ? dias : 99);
}

void TRUVeBancoNordeste::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header =
        HeaderDoRetorno(nordeste::headerRetorno(), ARetorno, RecusaBanco::PeloArquivo);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // The assignor's tax id is taken from the details, so the first one is read here, ahead of the
    // normal pass over them.
    const CnabRecordReader primeiro =
        PrimeiroDetalheRetorno400(nordeste::detalheRetorno(), ARetorno, 3, true);
    const qint64 tipoInscricao = integerOrZero(primeiro.text("tipoInscricao"));
    // The column is 14 wide. With type 11 only the last 11 characters are the id: "00012345678901"
    // becomes "12345678901".
    const QString inscricao =
        tipoInscricao == 11 ? primeiro.text("inscricao").right(11) : primeiro.text("inscricao");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    // The assignor is checked before any title exists; it is taken from the file only when asked.
    ValidarDadosRetorno(agencia, conta, inscricao, false);

    // Stored after the check above, so that a refusal there leaves the slip's file number and
    // dates as they were.
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // A blank or invalid date keeps the value the slip already had, here and for the credit date.
    if (const QDate a = header.date("dataGravacao"); a.isValid())
        comp->DataArquivo = a;
    if (const QDate c = header.date("dataCredito"); c.isValid())
        comp->DataCreditoLanc = c;
    if (comp->LeCedenteRetorno) {
        // The header layout has no column for a branch digit, hence the fixed "0".
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), inscricao, agencia,
                               QStringLiteral("0"), conta, header.text("contaDigito")},
                              {.tolerante = true});
        // Both the one-digit and the two-digit codes are understood; any other value leaves the
        // type as it was.
        if (tipoInscricao == 1 || tipoInscricao == 11)
            cedente->TipoInscricao = TRUVePessoaCedente::pFisica;
        else if (tipoInscricao == 2 || tipoInscricao == 14)
            cedente->TipoInscricao = TRUVePessoaCedente::pJuridica;
    }
}

void TRUVeBancoNordeste::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    const QString& linha = d.line();
    titulo->SeuNumero = d.text("seuNumero");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    // Must come before the flags are read: the occurrence type decides what columns 296 to 301
    // mean.
    LerOcorrenciaRetorno(titulo, d.text("ocorrencia"));
    // On a liquidation columns 296 to 301 hold the credit date, not flags.
    const bool liquidado = titulo->OcorrenciaOriginal.Tipo == O::toRetornoLiquidado;
    // Six blanks stand in for the date so that later flags keep their positions. Left in, a date
    // of "150124" would be read as motives 17 and 20.
    const QString flags = d.text("colunas1") +
                          (liquidado ? QString(6, QLatin1Char(' ')) : d.text("colunasOuDataCredito")) +
                          d.text("colunas2");
    // Index k is column 280 + k, so the 77 characters run from 280 to 356, exactly the range
    // MotivoRejeicaoColuna accepts.
    for (qsizetype k = 0; k < flags.size(); ++k)
        if (flags.at(k) == QLatin1Char('1'))
            titulo->DescricaoMotivoRejeicaoComando.append(MotivoRejeicaoColuna(int(280 + k)));
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    LerQuantiasRetorno(
        titulo, d,
        {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto", "valorRecebido", "juros"});
    // These are the seven columns without the check digit, which can be worked out again from the
    // number.
    titulo->SetNossoNumero(d.text("nossoNumero"));
    titulo->SetCarteira(d.text("carteira"));
    // The same line is read a second time through a layout that has these columns as a date, since
    // the ordinary detail layout has them as text.
    if (liquidado)
        if (const QDate c = CnabRecordReader(nordeste::detalheRetornoLiquidado(), linha, d.lineNumber())
                                .date("dataCredito");
            c.isValid())
            titulo->DataCredito = c;
}
