// SICOOB through Bradesco: identity, due factor, nosso número and digit, barcode, printed fields, the CNAB
// 400 remittance, its reader and code tables.
#include "bankslip/banks/ruve_banco_bradesco_sicoob.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bic_records.h"
#include "bankslip/banks/ruve_banco_bradesco_sicoob_registros.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/banks/ruve_bancos_motivos400.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

TALVEX_BANCO(cobBradescoSICOOB, TRUVeBancoBradescoSICOOB);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBradescoSICOOB, 0, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 27 28 30 32 33 34 35 99");
// clang-format on

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

// Fills the base class's table pointers. The tables built here are function-local statics, so the
// pointers stay valid after the constructor returns and later instances reuse the same tables.
TRUVeBancoBradescoSICOOB::TRUVeBancoBradescoSICOOB(TRUVeBanco* AOwner)
    : TRUVeBancoCorrespondenteBradesco(AOwner) {
    static const TabelaEspecies especies{
        .linhas = {{"OU", "99"}}, .comuns = especies::bradesco400(), .apara = true, .foraComoChave = true};
    fpEspecies400 = &especies;
    fpTiposRegistroRetorno400 = QStringLiteral("12");
    fpRetornoDetalhe400 = &bradesco_sicoob::retornoDetalhe();
    // LerHeaderRetorno400 compares the bank number of a return file with this one, and the
    // remittance header layout writes the same 756 as a constant, so the two change together.
    fpNumeroCorrespondente = 756;
    static const Tabelas400 tabelas400{&bradesco_sicoob::header(), &bradesco_sicoob::detalhe(),
                                       &cnab400::trailer()};
    fpTabelas400 = &tabelas400;
    // The Bradesco correspondents' table without the payer's occurrences (29), which SICOOB does not send, 99
    // read as a refused entry. A type it lacks gives 02 and no text: it must not read as a confirmed entry.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno = [] {
        TabelaOcorrenciasRetorno r{
            .codigoFora = "02", .descricaoFora = nullptr, .lidos = {{99, O::toRetornoRegistroRecusado}}};
        // Copied entry by entry because one code has to be left out; a code added to the shared
        // list reaches this bank as well.
        for (const bic::OcorrenciaRetorno& o : bic::ocorrencias())
            if (o.codigo != 29)
                r.linhas.push_back({o.codigo, o.tipo, o.descricao});
        return r;
    }();
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpMotivosRejeicao =
        bradescoFamilia::motivos(bradescoFamilia::Banco::BradescoSICOOB, TRUVeLayoutRemessa::c400);
}

// Example: 3 July 2000 gives 1000; 21 February 2025 is 8999 days later and gives 9999; the next
// day, at 9000 days, gives 1000 again. So the factor alone does not tell which cycle a date
// belongs to.
QString TRUVeBancoBradescoSICOOB::CalcularFatorVencimento(const QDate& DataVencimento) {
    // Days from 3 July 2000, running from 1000 to 9999 and again from 1000.
    if (!DataVencimento.isValid() || DataVencimento < QDate(2000, 7, 3))
        return QStringLiteral("0000");
    // The remainder is taken before 1000 is added. Earlier dates must have left above: their
    // negative remainder would fall below 1000.
    return QString::number(QDate(2000, 7, 3).daysTo(DataVencimento) % 9000 + 1000);
}

// Example: a document date in 2024, agreement 045 and number 000123 give 24045000123. The year
// comes from DataDocumento, so changing that date changes the number, its digit and the barcode.
// The date must be valid: Qt formats an invalid one as empty text, and the number would lose two
// places.
QString TRUVeBancoBradescoSICOOB::MontarNossoNumeroCompleto(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->DataDocumento.toString(QStringLiteral("yy")) +
           fitLeft(boleto()->Cedente()->Convenio, 3) + RUVeTitulo->NossoNumero();
}

// The leading 9 takes part in the calculation only; it is not in the printed number, the barcode
// or the remittance. For 24045000123 the digit is computed over 924045000123.
QString TRUVeBancoBradescoSICOOB::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return DigitoModulo11P(onlyDigits(QStringLiteral("9") + MontarNossoNumeroCompleto(RUVeTitulo)));
}

// Number and digit are joined without a separator. CompletarDetalhe400 recovers the number as the
// first 11 characters of this text, so the digit has to stay at the end.
QString TRUVeBancoBradescoSICOOB::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return MontarNossoNumeroCompleto(RUVeTitulo) + CalcularDigitoVerificador(RUVeTitulo);
}

// The parts add up to 25 places: agency 4, wallet 2, nosso número 11, account 7 and a closing
// zero. The number goes in without its check digit, and a longer account keeps its last seven
// characters.
QString TRUVeBancoBradescoSICOOB::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(onlyDigits(c->Agencia()), 4) + fitLeft(onlyDigits(RUVeTitulo->Carteira()), 2) +
           MontarNossoNumeroCompleto(RUVeTitulo).left(11) + fitLeft(c->Conta().right(7), 7) +
           QStringLiteral("0");
}

TRUVeTipoOcorrencia TRUVeBancoBradescoSICOOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return bradescoFamilia::tipoRemessa(CodOcorrencia);
}

void TRUVeBancoBradescoSICOOB::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("agencia", c->Agencia() + c->AgenciaDigito);
}

// Fills the fields that depend on this bank's rules. The nosso número and its digit are computed
// again from the title here, so they agree with the printed field as long as the title does not
// change in between.
void TRUVeBancoBradescoSICOOB::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& r) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString movimento = DefineMovimento400(t);
    QString instrucoes;
    // A protest date after the due date wins over both the movement and the title's own
    // instructions. Example: due on 10 March with protest on 15 March gives "0605", code 06 and
    // five days. A protest date equal to the due date or earlier falls through to the next cases.
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento())
        instrucoes =
            QStringLiteral("06") + fitLeft(QString::number(t->Vencimento().daysTo(t->DataProtesto())), 2);
    else if (movimento == QLatin1String("31"))
        instrucoes = QStringLiteral("9999");
    else
        instrucoes = fitLeft(t->Instrucao1.trimmed(), 2) + fitLeft(t->Instrucao2.trimmed(), 2);
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // Only the first message fits in the detail; RegistrosSeguintes400 carries on from the second.
    // first() needs a list that is not empty, hence the test.
    const QString primeira = t->Mensagem.isEmpty() ? QString() : t->Mensagem.first();

    // The company's own number and the document number stand in for each other: when one is empty,
    // its field takes the other, and both fields stay empty only if the title has neither.
    r.set("agencia", c->Agencia() + c->AgenciaDigito)
        .set("usoEmpresa", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("nossoNumero", MontarCampoNossoNumero(t).left(11))
        .set("digito", CalcularDigitoVerificador(t))
        .setAmount("descontoDia", t->ValorDescontoAntDia)
        .set("emissao", c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "2" : "1")
        .set("numeroDocumento", t->NumeroDocumento.isEmpty() ? t->SeuNumero : t->NumeroDocumento)
        .set("instrucoes", instrucoes)
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "00", "00"}, s.Pessoa))
        .set("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Bairro +
                             QLatin1Char(' ') + s.Cidade + QLatin1Char(' ') + s.UF)
        .set("mensagem1", primeira)
        .set("inscricaoAvalista", a.CNPJCPF)
        .set("tipoAvalista", codigoAvalista({"01", "02", "00", "00"}, a, "00"))
        .set("nomeAvalista", a.NomeAvalista);
}

// Adds a message record after the detail only when there is a second message, since the detail
// already holds the first. The sequence number comes from the caller and is written as given.
void TRUVeBancoBradescoSICOOB::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                     std::vector<CnabRecordWriter>& ARegistros) {
    if (t->Mensagem.size() >= 2) {
        CnabRecordWriter m(bradesco_sicoob::mensagem());
        // The 1 is the index of the first message to write. It skips the one in the detail, so the
        // record's four lines hold messages 2 to 5.
        cnabLinhas(m, {"mensagem2", "mensagem3", "mensagem4", "mensagem5"}, t->Mensagem, 1);
        m.setCount("carteira", integerOrZero(t->Carteira())).setCount("sequencial", ASequencial);
        ARegistros.push_back(m);
    }
}

// Checks come first and changes to the slip set after: the bank number, then the account data, and
// only then the file date and the assignor. Keep that order, so that a file of another bank is
// refused before it alters anything.
void TRUVeBancoBradescoSICOOB::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // value() gives an empty string when the list has no such line, so a file with no lines or
    // only a header does not index past the end here.
    const CnabRecordReader header(bradesco_sicoob::retornoHeader(), ARetorno.value(0), 1);
    // The fallback of -1 can't equal the correspondent's number, so a header without a readable
    // bank number is refused like one from another bank.
    const qint64 banco = header.integer("banco", -1);
    // The file comes from the correspondent: its number is the one to name, not Bradesco's.
    if (banco != NumeroCorrespondente())
        throw ERUVeBoleto(QStringLiteral("Arquivo de retorno do banco %1 não pertence à conta do banco %2")
                              .arg(fitLeft(QString::number(banco), 3),
                                   fitLeft(QString::number(NumeroCorrespondente()), 3)));
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QDate data = header.date("dataGravacao");
    // The assignor's inscription from the first detail, through the detail's table.
    const CnabRecordReader primeiro(bradesco_sicoob::retornoDetalhe(), ARetorno.value(1), 2);
    const QString inscricao = onlyDigits(primeiro.text("inscricao"));
    // The account is compared without its leading zeros, because the layout reads it as seven
    // characters of text.
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta), inscricao);

    // A missing or unreadable date leaves the slip set's present file date alone.
    if (data.isValid())
        comp->DataArquivo = data;
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({primeiro.text("tipoInscricao") == QLatin1String("01"), nome, inscricao,
                               agencia, header.text("agenciaDigito"), semZerosAEsquerda(conta),
                               header.text("contaDigito")},
                              {.tipoDepois = true, .tolerante = true});
}

// Copies one detail record into the title. Dates for due and credit are set only when they can be
// read, so the title otherwise keeps what it had.
void TRUVeBancoBradescoSICOOB::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    t->SeuNumero = r.text("seuNumero");
    // The layout gives this field six places, the sequence alone. That is the part
    // MontarNossoNumeroCompleto puts after the year and agreement, so the full number can be
    // rebuilt from it.
    t->SetNossoNumero(onlyDigits(r.text("nossoNumero")));
    t->SetCarteira(r.text("carteira"));
    // Taken before the motives, which are looked up under this occurrence code.
    const int ocorrencia = TomarOcorrenciaDoRetorno(t, r, CodigoOcorrencia::DoisDigitos);
    t->DataOcorrencia = r.date("dataOcorrencia");
    t->NumeroDocumento = r.text("numeroDocumento");
    // A due date of day "00" is none.
    if (r.view("vencimento").left(2) != u"00")
        if (const QDate v = r.date("vencimento"); v.isValid())
            t->SetVencimento(v);
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto"});
    t->ValorRecebido = r.currency("valorPago");
    LerQuantiasRetorno(t, r, {"juros", "outrosCreditos"});
    if (const QDate c = r.date("dataCredito"); c.isValid())
        t->DataCredito = c;
    lerMotivosRetorno400(t, ocorrencia, r.text("motivos"), r.text("confirmacaoProtesto"),
                         [&](const QString& codigo) {
                             // The same motive code may read differently under another occurrence,
                             // so the lookup takes the title's occurrence type along with the
                             // code.
                             return CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, codigo);
                         });
}
