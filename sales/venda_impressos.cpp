/*
 * Turns a saved sale into paper in two ways: a POS receipt in printer markup, and a request for an
 * A4 printout that an installed object carries out. The POS path runs LerDadosComprovante,
 * MontarComprovantePos and ImprimirComprovantePos in that order; of the three only the first uses
 * the database and only the last the printer. The A4 path looks up the company's layout, fills a
 * PedidoComprovanteA4 with queries and options, and hands it to what FabricaComprovanteA4 makes.
 * The printer object belongs to the caller and changes model from job to job, so a guard object
 * brings back the model it had before.
 */
#include "sales/venda_impressos.h"

#include "components/ruve_pos_printer.h"
#include "data/colunas_cliente.h"
#include "data/utils.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::sales {

namespace {

const QString kSeparadorPos = QStringLiteral("------------------------------------------------");

// Text from the database goes through here before it joins the markup; the tags written in this
// code must not, or they would print as text.
QString litPos(const QString& s) {
    return TRUVePosPrinter::TextoLiteral(s);
}

// 1234.5 becomes the currency string, a blank and "1.234,50"; the separators come from the
// Brazilian settings, not from the machine's locale.
QString valorPos(double v) {
    const auto& fs = TFormatSettings::Brazil();
    return fs.CurrencyString + u' ' + FormatFloat(QStringLiteral("#,##0.00"), v, fs);
}

// Three decimals, so 1.5 prints as "1,500".
QString quantidadePos(double v) {
    return FormatFloat(QStringLiteral("#,##0.000"), v, TFormatSettings::Brazil());
}

// An invalid date, such as a due date that was never filled in, prints as nothing.
QString dataCurtaPos(const QDate& d) {
    return d.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), d, TFormatSettings::Brazil())
                       : QString();
}

// One query object serves several selects in turn. Opening the next one discards the rows of the
// one before, so the caller must have copied what it needs by then.
void abrirConsultaPos(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// A column the result lacks and a result without rows both give an empty text, so callers can read
// optional columns without testing first.
QString textoPos(TDBQuery& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !q.IsEmpty() ? f->AsString().trimmed() : QString();
}

// Same tolerance as textoPos, with 0 for a missing column or an empty result.
double numeroPos(TDBQuery& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !q.IsEmpty() ? f->AsFloat() : 0.0;
}

// The number in the ini file is checked before the cast, as an enum value outside the known models
// could not be handled later. With -1, or a number above ppExterno, the caller's default is used,
// just as when the key is absent.
TRUVePosPrinterModelo modeloIniPos(TCustomIniFile& ini, const QString& secao, TRUVePosPrinterModelo padrao) {
    const int m = ini.ReadInteger(secao, QStringLiteral("Modelo"), int(padrao));
    if (m < 0 || m > int(TRUVePosPrinterModelo::ppExterno))
        return padrao;
    return TRUVePosPrinterModelo(m);
}

// Puts the printer back on the model it had and leaves it inactive, whatever happened in between.
class ModeloPosRestaurado {
public:
    // The model is noted at construction, so the guard has to exist before the first SetModelo of
    // a job; made later, it would bring back the job's own model.
    explicit ModeloPosRestaurado(TRUVePosPrinter& p) : m_p(p), m_modelo(p.Modelo()) {}
    ~ModeloPosRestaurado() {
        // A destructor that lets an exception out while another one is unwinding ends the program,
        // so nothing may leave this block.
        try {
            m_p.Desativar();
            m_p.SetModelo(m_modelo);
        } catch (...) {
            // Deactivating cannot fail in a way that would leave the model unset; nothing to report here.
        }
    }
    // A copy would restore the model a second time, at a moment of its own.
    ModeloPosRestaurado(const ModeloPosRestaurado&) = delete;
    ModeloPosRestaurado& operator=(const ModeloPosRestaurado&) = delete;

private:
    TRUVePosPrinter& m_p;
    TRUVePosPrinterModelo m_modelo;
};

} // namespace

// Both functions keep a reference to utils, not a copy, so utils has to outlive the returned
// object and every copy of it.
ExtensoComprovante ExtensoComprovante::De(const TUtils& utils) {
    return {[&utils](const QDate& d) { return utils.DataPorExtenso(d); },
            [&utils](double v) { return utils.Extenso(v); }};
}

// Runs up to five selects through one query object and copies each result before the next is
// opened. A sale that does not exist raises nothing at this level: the fields keep their defaults
// and the lists stay empty.
DadosComprovante LerDadosComprovante(TDBConnection& conexao, int codVenda, int codEmpresa) {
    DadosComprovante d;
    d.CodVenda = codVenda;
    TDBQuery q(&conexao);
    const QVariantMap cod{{QStringLiteral("codvenda"), codVenda}};

    // Left joins, so that a sale without a payment form or a seller still returns its row, with
    // those names empty.
    abrirConsultaPos(
        q,
        QStringLiteral(
            R"(select v.*, f."DESCFORMAPAGTO", cv."NOME" as "NOME_VENDEDOR" from "VENDAS" v )"
            R"(left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = v."CODFORMAPAGTO" )"
            R"(left join "CADVEND" cv on cv."CODVEND" = v."CODVEND" where v."CODVENDA" = :codvenda)"),
        cod);
    // Read now because the next select replaces this result; 0 stands for no sale row or no
    // customer on it.
    const int codCli = q.IsEmpty() || q.FieldByName(QStringLiteral("CODCLI")).IsNull()
                           ? 0
                           : q.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    if (!q.IsEmpty()) {
        // A null or zero number counts as no invoice; together with SomenteNF this decides the
        // receipt's title.
        d.TemNF = !q.FieldByName(QStringLiteral("NF")).IsNull() &&
                  q.FieldByName(QStringLiteral("NF")).AsInteger() > 0;
        d.SomenteNF = q.FieldByName(QStringLiteral("SOMENTE_NF")).AsBoolean();
        d.SubTotal = numeroPos(q, "SUBTOTAL");
        d.DescValor = numeroPos(q, "DESCVALOR");
        d.Total = numeroPos(q, "TOTAL");
        d.FormaPagto = textoPos(q, "DESCFORMAPAGTO");
        d.DadosAdic = textoPos(q, "DADOSADIC");
        d.Vendedor = textoPos(q, "NOME_VENDEDOR");
        // The name typed on the sale is the fallback for a sale without a customer record; the
        // customer's own NOME replaces it further down.
        d.CliNome = textoPos(q, "NOME_CLI_VENDA");
    }

    // CIDADE_EMP is the description from the city table or, when the company has no matching city,
    // the text in its own CIDADE column.
    abrirConsultaPos(
        q,
        QStringLiteral(R"(select e.*, coalesce(c."DESCRICAO", e."CIDADE") as "CIDADE_EMP" from "CADEMP" e )"
                       R"(left join "CADCIDADE" c on c."CODCIDADE" = e."CODCIDADE" where e."CODEMP" = :emp)"),
        {{QStringLiteral("emp"), codEmpresa}});
    d.EmpCNPJ = textoPos(q, "CPF");
    d.EmpIE = textoPos(q, "RG");
    d.EmpTipoLogradouro = textoPos(q, "TIPO_LOGRADOURO");
    d.EmpLogradouro = textoPos(q, "LOGRADOURO");
    d.EmpNumero = textoPos(q, "NUMERO");
    d.EmpBairro = textoPos(q, "BAIRRO");
    d.EmpTel = textoPos(q, "TEL");
    d.EmpTel2 = textoPos(q, "TEL2");
    d.EmpCidade = textoPos(q, "CIDADE_EMP");
    d.EmpUF = textoPos(q, "UF");
    d.EmpContato = textoPos(q, "CONTATO");
    d.EmpRazaoSoc = textoPos(q, "RAZAOSOC");
    if (const TField* f = q.FindField(QStringLiteral("LOCAL_EMISSAO_PROMISSORIA")); f && !q.IsEmpty())
        d.LocalEmissaoPromissoria = f->AsString(); // kept as typed: it ends in its own comma and blank

    // Without a customer code TemCliente stays false, and the receipt prints only the name taken
    // from the sale.
    if (codCli > 0) {
        abrirConsultaPos(
            q,
            QStringLiteral(
                R"(select %1, c."DESCRICAO" as "CIDADE_CLI", c."UF" as "UF_CIDADE" from "CADCLI" cl )"
                R"(left join "CADCIDADE" c on c."CODCIDADE" = cl."CODCIDADE" )"
                R"(where cl."CODCLI" = :cli)")
                .arg(talvex::data::ColunasCliente(*q.Connection(), QStringLiteral("cl"))),
            {{QStringLiteral("cli"), codCli}});
        d.TemCliente = true;
        d.CliNome = textoPos(q, "NOME");
        d.CliCPF = textoPos(q, "CPF");
        d.CliRua = textoPos(q, "RUA");
        d.CliNumero = textoPos(q, "NUMERO");
        d.CliBairro = textoPos(q, "BAIRRO");
        d.CliCEP = textoPos(q, "CEP");
        d.CliTel = textoPos(q, "TEL");
        d.CliCidade = textoPos(q, "CIDADE_CLI");
        // The city table goes first for both city and state; the customer's own columns fill in
        // only what it leaves empty, each on its own.
        if (d.CliCidade.isEmpty())
            d.CliCidade = textoPos(q, "CIDADE");
        d.CliUF = textoPos(q, "UF_CIDADE");
        if (d.CliUF.isEmpty())
            d.CliUF = textoPos(q, "UF");
    }

    // ID_ITEMVENDA settles the order of items that share an N_ITEM, so that a reprint lists them
    // alike.
    abrirConsultaPos(
        q,
        QStringLiteral(R"(select "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD" )"
                       R"(from "ITEMVENDA" where "CODVENDA" = :codvenda order by "N_ITEM", "ID_ITEMVENDA")"),
        cod);
    for (q.First(); !q.Eof(); q.Next())
        d.Itens.append({textoPos(q, "CODPROD"), q.FieldByName(QStringLiteral("DESC_ITEM")).AsString(),
                        numeroPos(q, "ITEMVEN_QTDE"), numeroPos(q, "ITEMVEN_PRECO"), numeroPos(q, "V_PROD")});

    // The order by due date matters beyond the look of the list: MontarComprovantePos takes the
    // last entry as the one the promissory note falls due on.
    abrirConsultaPos(
        q,
        QStringLiteral(R"(select "PARCELA", "VCTO", "VALOR", "PAGTOEFETIVADO", "COD_BARRA_PARC", )"
                       R"("CODFORMAPAGTO", "NP" from "VCTOVENDA" where "CODVENDA" = :codvenda )"
                       R"(order by "VCTO", "PARCELA", "ID_VCTOVENDA")"),
        cod);
    for (q.First(); !q.Eof(); q.Next()) {
        ParcelaComprovante p;
        p.Numero = q.FieldByName(QStringLiteral("PARCELA")).AsInteger();
        p.Vencimento = q.FieldByName(QStringLiteral("VCTO")).AsDateTime().date();
        p.Valor = numeroPos(q, "VALOR");
        p.PagtoEfetivado = textoPos(q, "PAGTOEFETIVADO");
        p.CodBarra = textoPos(q, "COD_BARRA_PARC");
        p.CodFormaPagto = q.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger();
        p.NP = q.FieldByName(QStringLiteral("NP")).AsInteger();
        d.Parcelas.append(p);
    }
    return d;
}

// Builds the text from its arguments alone, without reading a clock or the database, so the same
// input gives the same receipt. The lines gather in l, which moves to impressos at a cut; the
// result holds one list, or two with CorteDuplo.
QList<QStringList> MontarComprovantePos(const DadosComprovante& d, const OpcoesImpressao& o,
                                        const QDateTime& emissao, const ExtensoComprovante& extenso) {
    const auto& fs = TFormatSettings::Brazil();
    const QString agora = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), emissao, fs);
    const QString codVenda = QString::number(d.CodVenda);
    QList<QStringList> impressos;
    QStringList l;

    l << QStringLiteral("</fn></ce>CNPJ: ") + litPos(d.EmpCNPJ) + QStringLiteral("  IE: ") + litPos(d.EmpIE) +
             u'\n' + litPos(d.EmpTipoLogradouro) + u' ' + litPos(d.EmpLogradouro) + QStringLiteral(", ") +
             litPos(d.EmpNumero) + QStringLiteral(" - ") + litPos(d.EmpBairro) + u'\n' +
             QStringLiteral("Fone: ") + litPos(d.EmpTel) + u'/' + litPos(d.EmpTel2) + QStringLiteral("  ") +
             litPos(d.EmpCidade) + u'-' + litPos(d.EmpUF) + QStringLiteral("\n\nSaida: ") + codVenda +
             QStringLiteral("   Emissao: ") + agora + u'\n';
    // Quotation only when the sale is marked SOMENTE_NF and has no invoice number yet. Once NF is,
    // say, 152, the same sale prints as a sales receipt.
    const bool orcamento = !d.TemNF && d.SomenteNF;
    l << (orcamento ? QStringLiteral("</fn></ce><n><e>ORÇAMENTO\n")
                    : QStringLiteral("</fn></ce><n><e>COMPROVANTE DE VENDA\n"));
    l << QStringLiteral("</fn></ae><n>ITEM CODIGO DESCRICAO\nQTDE        VL. UNIT.    VL. TOTAL");
    int n = 0;
    for (const ItemComprovante& i : d.Itens) {
        // The description is cut to 36 characters before it is made literal, so that the limit
        // counts its own characters and not what TextoLiteral may add. The other left() calls here
        // follow the same order.
        l << QStringLiteral("</fn>") + QString::number(++n) + QStringLiteral("    ") + litPos(i.CodProd) +
                 QStringLiteral("    ") + litPos(i.Descricao.left(36));
        // OcultarValor hides the unit price and the item total only; the quantity, the sale's
        // totals and the instalments still print.
        l << (o.OcultarValor ? quantidadePos(i.Qtde) + QStringLiteral("   x   ---   =   ---\n")
                             : quantidadePos(i.Qtde) + QStringLiteral("   x   ") + valorPos(i.Preco) +
                                   QStringLiteral("   =   ") + valorPos(i.Total) + u'\n');
    }
    // The three figures come as stored on the sale and are not worked out here. With 100 less 10
    // the line shows 100, 10 and 90; without a discount only the total appears.
    if (d.DescValor > 0)
        l << QStringLiteral("</fn><n>SUB TOTAL      DESCONTO     VALOR TOTAL\n") + valorPos(d.SubTotal) +
                 QStringLiteral("       ") + valorPos(d.DescValor) + QStringLiteral("       ") +
                 valorPos(d.Total) + u'\n';
    else
        l << QStringLiteral("</fn><n>VALOR TOTAL\n") + valorPos(d.Total);
    l << QStringLiteral("</fn>") + kSeparadorPos + QStringLiteral("\nForma de Pagto: ") +
             litPos(d.FormaPagto.left(37)) + u'\n' +
             QStringLiteral("</fn><n>PARC. VENCIMENTO  VALOR      PG");
    // The same settings go before each instalment's code128, so that all the barcodes are drawn
    // alike.
    const QString barras = QStringLiteral("<barra_mostrar>1</barra_mostrar><barra_largura>1</barra_largura>"
                                          "<barra_altura>0</barra_altura>");
    // Each instalment is a single entry: number, due date, value, paid mark, then its barcode and
    // a separator.
    for (const ParcelaComprovante& p : d.Parcelas) {
        l << QStringLiteral("</fn><n>") + QString::number(p.Numero) + QStringLiteral("     ") +
                 dataCurtaPos(p.Vencimento) + QStringLiteral("  ") + valorPos(p.Valor) +
                 QStringLiteral("    ") + litPos(p.PagtoEfetivado) + u'\n' + QStringLiteral("</zera>") +
                 barras + QStringLiteral("</ce>") + QStringLiteral("<code128>") + litPos(p.CodBarra) +
                 QStringLiteral("</code128>") + QStringLiteral("</fn>") + kSeparadorPos;
    }
    // The store's own credit line has no text: nothing is added before either cut.
    if (o.CorteDuplo) {
        // The first printout ends with the instalments. The contact, customer, signature and any
        // promissory note go to the second, so l has to be emptied or the first part would print
        // twice.
        impressos << l;
        l.clear();
    }
    if (!d.EmpContato.isEmpty())
        l << QStringLiteral("\n</fn></ae><n>") + litPos(d.EmpContato) + u'\n';
    // The name is limited to 43 characters in either case. Without a customer record no address
    // block is printed, only the name and blank lines.
    if (d.TemCliente)
        l << QStringLiteral("</fn></ae><n>Cliente: ") + litPos(d.CliNome.left(43)) + u'\n' +
                 QStringLiteral("</fn>CNPJ/CPF: ") + litPos(d.CliCPF) + u'\n' + QStringLiteral("End.: ") +
                 litPos(d.CliRua) + QStringLiteral(", ") + litPos(d.CliNumero) + u'\n' +
                 QStringLiteral("Bairro: ") + litPos(d.CliBairro.left(44)) + u'\n' +
                 QStringLiteral("Cidade: ") + litPos(d.CliCidade.left(44)) + u'\n' + QStringLiteral("Cep: ") +
                 litPos(d.CliCEP) + u'\n' + QStringLiteral("Fone: ") + litPos(d.CliTel) +
                 QStringLiteral("\n\n");
    else
        l << QStringLiteral("</fn></ae><n>Cliente: ") + litPos(d.CliNome.left(43)) + QStringLiteral("\n\n\n");
    l << QStringLiteral("</fn>________________________________________________\n</fn></ce>Assinatura do "
                        "Cliente\n\n</fn></ae>Vendedor: ") +
             litPos(d.Vendedor) + u'\n';
    // A note made only of blanks counts as none, which avoids a bare "Obs.:" line.
    if (!d.DadosAdic.trimmed().isEmpty())
        l << QStringLiteral("Obs.: ") + litPos(d.DadosAdic) + u'\n';

    // Only the last instalment decides: its payment form code must be above 1 and its NP 0. With
    // codes 1 and 3 in due order the note is printed, with 3 and 1 it is not. The isEmpty test has
    // to come first, as last() may not be called on an empty list.
    if (!d.Parcelas.isEmpty() && d.Parcelas.last().CodFormaPagto > 1 && d.Parcelas.last().NP == 0) {
        const ParcelaComprovante& u = d.Parcelas.last();
        // Either function may be unset; calling an empty std::function would throw, so the words
        // are left blank instead.
        const QString vencimento = extenso.DataPorExtenso ? extenso.DataPorExtenso(u.Vencimento) : QString();
        const QString total =
            extenso.ValorPorExtenso ? extenso.ValorPorExtenso(d.Total).trimmed() : QString();
        // One note covers the whole sale: it carries d.Total, not the value of the last
        // instalment, and takes only the due date from that instalment.
        l << QStringLiteral("</fn></ce><n>NOTA PROMISSORIA\n\n</fn></ae>Saida: ") + codVenda +
                 QStringLiteral("   Emissao: ") + agora + u'\n' + QStringLiteral("Vencimento: ") +
                 vencimento + u'\n' + QStringLiteral("Valor: ") + valorPos(d.Total) + QStringLiteral("\n\n") +
                 litPos(d.LocalEmissaoPromissoria) + vencimento + QStringLiteral("\n\n") +
                 QStringLiteral("Pagarei por esta via de NOTA PROMISSORIA a ") + litPos(d.EmpRazaoSoc) +
                 QStringLiteral(", inscrito no CNPJ: ") + litPos(d.EmpCNPJ) +
                 QStringLiteral(" ou a sua ordem a quantia de ") + total +
                 QStringLiteral(" em moeda corrente deste país.\n") + QStringLiteral("Pagavel em: ") +
                 litPos(d.EmpCidade) + u'-' + litPos(d.EmpUF) + QStringLiteral("\n\n") +
                 QStringLiteral("Emitente: ") + litPos(d.CliNome.left(43)) + u'\n' +
                 QStringLiteral("CPF/CNPJ: ") + litPos(d.CliCPF) + u'\n' + QStringLiteral("End.: ") +
                 litPos(d.CliRua) + QStringLiteral(", ") + litPos(d.CliNumero) + u'\n' +
                 QStringLiteral("Bairro: ") + litPos(d.CliBairro.left(44)) + u'\n' +
                 QStringLiteral("Cidade: ") + litPos(d.CliCidade.left(44)) + u'\n' + QStringLiteral("UF: ") +
                 litPos(d.CliUF) + QStringLiteral("CEP: ") + litPos(d.CliCEP) + QStringLiteral("\n\n") +
                 QStringLiteral("__________________________________________________\n") +
                 QStringLiteral("                     Assinatura");
    }
    // Reached in both cases: the whole receipt without CorteDuplo, the second part with it.
    impressos << l;
    return impressos;
}

// Prints in two phases, as the logo and the text may need different models. An error at any step
// passes to the caller after the guard has put the printer back.
void ImprimirComprovantePos(TRUVePosPrinter& impressora, TCustomIniFile& ini,
                            const QList<QStringList>& impressos, bool exibirLogo) {
    // Comes before any change of model, so that it notes the model the printer had on entry.
    ModeloPosRestaurado restaurar(impressora);
    // Lines left over from another job would otherwise come out on this receipt.
    impressora.DescartarBuffer();
    if (exibirLogo) {
        // The printer is deactivated before each change of model and activated again after it;
        // keep that order when adding a step.
        impressora.Desativar();
        impressora.SetModelo(modeloIniPos(ini, QStringLiteral("Logo"), TRUVePosPrinterModelo::ppEscVox));
        impressora.Ativar();
        const TRUVeConfigLogo& lg = impressora.ConfigLogo;
        // No cut follows, so the logo heads the first printout. With two printouts the second has
        // none.
        impressora.Imprimir(
            QStringLiteral("</zera></ce><logo_kc1>%1</logo_kc1><logo_kc2>%2</logo_kc2></logo>")
                .arg(lg.KeyCode1)
                .arg(lg.KeyCode2));
    }
    impressora.Desativar();
    impressora.SetModelo(
        modeloIniPos(ini, QStringLiteral("PosPrinter"), TRUVePosPrinterModelo::ppEscPosEpson));
    impressora.Ativar();
    for (const QStringList& linhas : impressos) {
        // The assignment replaces the whole buffer, so a printout never carries lines of the one
        // before; each is printed and cut before the next is loaded.
        impressora.Buffer = linhas;
        impressora.Imprimir();
        impressora.CortarPapel();
    }
}

// The drawer model is fixed here and not read from the ini file, unlike the models of the receipt.
void AbrirGavetaPos(TRUVePosPrinter& impressora) {
    ModeloPosRestaurado restaurar(impressora);
    impressora.Desativar();
    impressora.SetModelo(TRUVePosPrinterModelo::ppEscDiebold);
    impressora.Ativar();
    impressora.AbrirGaveta(1);
}

// Only fills in the request; nothing is read, printed or written yet. The queries keep :codvenda
// as a parameter, while colunasCliente is put into the SQL text itself and so must be a column
// list made by the program.
PedidoComprovanteA4 PedidoGerarComprovante(int codVenda, const QString& aNomeArquivo, bool saidaComprovanteL1,
                                           const OpcoesImpressao& o, const QString& colunasCliente) {
    PedidoComprovanteA4 p;
    p.CodVenda = codVenda;
    p.ArquivoPdf = aNomeArquivo.trimmed();
    // The file name is tested first, so a PDF is written even for a company on layout L1. A name
    // of blanks only was trimmed to nothing above and counts as no name.
    p.Destino = !p.ArquivoPdf.isEmpty() ? DestinoComprovanteA4::ArquivoPdf
                : saidaComprovanteL1    ? DestinoComprovanteA4::Imprimir
                                        : DestinoComprovanteA4::Visualizar;
    p.ConsultaTotalQtde = QStringLiteral(
        R"(select sum("ITEMVEN_QTDE") as total_qtde from "ITEMVENDA" where "CODVENDA" = :codvenda)");
    // L1 returns early: its instalment queries are set whatever ExibirParcelas says, and the hide
    // options and hidden bands keep their defaults.
    if (saidaComprovanteL1) {
        p.Layout = LayoutComprovanteA4::L1;
        // These are inner joins: a row comes back only for an item whose product and customer
        // records both exist.
        p.ConsultaVenda =
            QStringLiteral(
                R"(select "VENDAS".*, "ITEMVENDA".*, "CADPROD".*, %1 from "VENDAS", "ITEMVENDA", "CADPROD", )"
                R"("CADCLI" where "VENDAS"."CODVENDA" = "ITEMVENDA"."CODVENDA" and "ITEMVENDA"."CODPROD" = )"
                R"("CADPROD"."CODPROD" and "VENDAS"."CODCLI" = "CADCLI"."CODCLI" and "VENDAS"."CODVENDA" = )"
                R"(:codvenda order by "ITEMVENDA"."N_ITEM")")
                .arg(colunasCliente);
        p.ConsultaParcelas = QStringLiteral(
            R"(select * from "VCTOVENDA" where "VCTOVENDA"."CODVENDA" = :codvenda order by "VCTOVENDA"."VCTO")");
        p.ConsultaParcelasDecrescente = QStringLiteral(R"(select * from "VCTOVENDA" where )"
                                                       R"("VCTOVENDA"."CODVENDA" = :codvenda order by )"
                                                       R"("VCTOVENDA"."VCTO" desc)");
        return p;
    }
    p.Layout = LayoutComprovanteA4::Padrao;
    // JOIN binds tighter than the comma, so CADVEND is joined to VENDAS alone, and a sale without
    // a seller keeps its rows. VENDAS must stay next to the join for that.
    p.ConsultaVenda =
        QStringLiteral(
            R"(select "VENDAS".*, "ITEMVENDA".*, "CADPROD".*, %1, cv."NOME" from "ITEMVENDA", "CADPROD", )"
            R"("CADCLI", "VENDAS" left outer join "CADVEND" cv using ("CODVEND") where "VENDAS"."CODVENDA" = )"
            R"("ITEMVENDA"."CODVENDA" and "ITEMVENDA"."CODPROD" = "CADPROD"."CODPROD" and "VENDAS"."CODCLI" = )"
            R"("CADCLI"."CODCLI" and "VENDAS"."CODVENDA" = :codvenda order by "ITEMVENDA"."N_ITEM")")
            .arg(colunasCliente);
    // Left empty when the option is off, which tells the printout to leave the instalments out.
    if (o.ExibirParcelas)
        p.ConsultaParcelas = QStringLiteral(
            R"(select * from "VCTOVENDA" where "VCTOVENDA"."CODVENDA" = :codvenda order by "VCTOVENDA"."VCTO")");
    p.OcultarValor = o.OcultarValor;
    p.OcultarLogo = !o.ExibirLogo;
    p.BandasOcultas = {QStringLiteral("RLBand5"), QStringLiteral("RLBand9")};
    return p;
}

// A null value reads as false, which means the standard layout.
bool SaidaComprovanteL1(TDBConnection& conexao, int codEmpresa) {
    return conexao
        .ExecSQLScalar(QStringLiteral(R"(select "SAIDA_COMPROVANTE_L1" from "CADEMP" where "CODEMP" = :emp)"),
                       {{QStringLiteral("emp"), codEmpresa}})
        .toBool();
}

void GerarComprovante(TDBConnection& conexao, int codEmpresa, int codVenda, const QString& aNomeArquivo,
                      const OpcoesImpressao& o) {
    // The factory is a std::function that may be unset, and it may also return null; both end in
    // the same message, before the database is read. The object made lives for this one printout
    // and is freed even when Gerar raises.
    std::unique_ptr<ImpressoComprovanteA4> impresso = FabricaComprovanteA4 ? FabricaComprovanteA4() : nullptr;
    if (!impresso)
        throw ERUVeException(QStringLiteral("O comprovante A4 não está disponível nesta instalação. Use o "
                                            "comprovante não fiscal (F7)."));
    impresso->Gerar(conexao,
                    PedidoGerarComprovante(codVenda, aNomeArquivo, SaidaComprovanteL1(conexao, codEmpresa), o,
                                           talvex::data::ColunasCliente(conexao)));
}

} // namespace talvex::sales
