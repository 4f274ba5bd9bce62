/*
 * Opens the quote that the printouts show and turns its fields into printed text. AbrirOrcamento
 * runs the joined query; the small readers then take values from whatever row the dataset stands
 * on and give a blank or a zero when a field is missing or null. TextoCalculado and MemoCalculado
 * store a function in the element and run it when the element prints, so a text follows the
 * dataset's row at that moment.
 */
#include "reports/quotes/orcamento_impresso.h"

#include "platform/base/format_settings.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"

namespace talvex::reports {

using namespace talvex::report;

TDBQuery& AbrirOrcamento(Impresso& impresso, int codVenda) {
    TDBQuery& q = impresso.NovaConsulta(QStringLiteral(
        R"(select o.*, c."RAZAOSOC", c."NOME", c."CPF", c."RG", c."CEP", c."RUA", c."NUMERO", c."COMPLEMENTO", )"
        R"(c."BAIRRO", c."TEL", c."TEL2", c."TEL3", c."RAMO_ATIVIDADE", c."UF" as "UF_CLIENTE", )"
        R"(cid."DESCRICAO" as "CIDADE_NOME", cid."UF", v."NOME" as "NOME_1", f."DESCFORMAPAGTO" as "DescFormaPagto", )"
        R"(t."RAZAOSOC" as "TRANSP_RAZAOSOC", t."TEL" as "TRANSP_TEL" from "ORC" o )"
        R"(left join "CADCLI" c on c."CODCLI" = o."CODCLI" left join "CADCIDADE" cid on cid."CODCIDADE" = )"
        R"(c."CODCIDADE" left join "CADVEND" v on v."CODVEND" = o."CODVEND" left join "CADFORMAPAGTO" f on )"
        R"(f."CODFORMAPAGTO" = o."CODFORMAPAGTO" left join "CADFORN" t on t."CODFORN" = o."CODTRANSP" )"
        R"(where o."CODVENDA" = :codvenda)"));
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    q.Open();
    // Tested right after opening, so callers can read the row without checking for it themselves.
    if (q.IsEmpty())
        throw ERelatorio(QStringLiteral("Orçamento %1 não encontrado!").arg(codVenda));
    return q;
}

QString FraseOrdemVenda() {
    return QStringLiteral("\"Esta ordem de venda autoriza o fornecimento dos itens, desde que observado as "
                          "condições negociadas.\"");
}

// A value of blanks alone counts as not filled, but a filled one is returned untrimmed: "  " gives
// the register's value, " Loja " stays as it is.
QString primeiroPreenchido(const QString& doOrcamento, const QString& doCliente) {
    return doOrcamento.trimmed().isEmpty() ? doCliente : doOrcamento;
}

// The pointer test lets a layout name a column that its query does not select.
QString TextoOrc(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

Currency ValorOrc(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QString DataOrc(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    if (!f || f->IsNull())
        return QString();
    return f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The Brazilian settings are fixed here, so the decimal comma does not depend on the machine's
// regional settings.
QString DuasCasas(double valor) {
    return FormatFloat(QStringLiteral("0.00"), valor, TFormatSettings::Brazil());
}

QString Inteiro(double valor) {
    return FormatFloat(QStringLiteral("0"), valor, TFormatSettings::Brazil());
}

// The match is exact, ampersand and capitals included: "REVENDA" without the "&" gives a blank.
QString TipoRevendaConsumo(const QString& revCons) {
    if (revCons == QStringLiteral("&REVENDA"))
        return QStringLiteral("REVENDA");
    if (revCons == QStringLiteral("&CONSUMO"))
        return QStringLiteral("CONSUMO");
    return QString();
}

QString MarcaNfCs(const TDataSet& orcamento) {
    const TField* f = orcamento.FindField(QStringLiteral("NF_C_S"));
    return f && !f->IsNull() && f->AsBoolean() ? QStringLiteral("***") : QStringLiteral("--->");
}

// Only digits are counted, so punctuation does not matter: "000.000.000-00" has 11 and gives "CPF:
// ". An empty document gives "CNPJ: ".
QString LegendaDocumento(const QString& documento) {
    int digitos = 0;
    for (QChar c : documento)
        digitos += c.isDigit() ? 1 : 0;
    return digitos == 11 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ");
}

// The function runs after the layout's building code has returned, so whatever it captures by
// reference must outlive the report. Callers pass the horizontal alignment only; the top is added
// here.
ReportLabel* TextoCalculado(ReportBand* banda, double esquerda, double topo, double largura,
                            std::function<QString()> texto, Qt::Alignment alinhamento, bool negrito) {
    auto* l = banda->AddLabel(esquerda, topo, largura, 4.5, QString());
    l->Alignment = alinhamento | Qt::AlignTop;
    if (negrito)
        l->Font.setBold(true);
    l->OnBeforePrint = [texto = std::move(texto)](QString& t, bool&) { t = texto(); };
    return l;
}

// Marks just the labels the band already holds, so call it after the band's last text has been
// added.
void TextosDentroDaCaixa(ReportBand* banda) {
    for (const auto& e : banda->Elements())
        if (auto* l = dynamic_cast<ReportLabel*>(e.get()))
            l->Elide = true;
}

ReportMemo* MemoCalculado(ReportBand* banda, double esquerda, double topo, double largura,
                          std::function<QString()> texto) {
    auto* m = banda->Add<ReportMemo>(esquerda, topo, largura, 4.5);
    m->WordWrap = true;
    m->AutoExpand = true;
    m->OnBeforePrint = [texto = std::move(texto)](QString& t, bool&) { t = texto(); };
    return m;
}

} // namespace talvex::reports
