/*
 * Drives the company options from one static table: each entry gives a name, a form, a default
 * and, for some, the column of another setting. SqlOpcoesEmpresa turns the table into the ALTER
 * TABLE that adds the options' own columns. Ler and LerPorCNPJ load one company row through
 * deLinha, which keeps the values it finds under the option names. Ligada, Texto and Inteiro
 * answer from that map and fall back to the table's default, so a database that lacks a column
 * still gives an answer.
 */
#include "data/opcoes_empresa.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::data {

namespace {
using F = FormaOpcao;
}

// Built on the first call and kept until the program ends, so the pointers from AcharOpcaoEmpresa
// stay valid.
const std::vector<OpcaoEmpresa>& OpcoesEmpresa() {
    // A null column means the option has one of its own name. OPCAO_ETIQUETA_LAYOUT_3 instead
    // names LAYOUT_ETIQUETA and 3, so it is on while that column holds 3. Entries with choices
    // write 0 for ValorLigada to reach the last member. Defaults also go into the SQL, so an
    // Inteiro entry needs a plain number.
    static const std::vector<OpcaoEmpresa> opcoes = {
        {"OPCAO_CFOP_PADRAO_ENTRADA", F::Ligada, "0", nullptr},
        {"OPCAO_CODIGO_REFERENCIA_FORNECEDOR", F::Ligada, "0", nullptr},
        {"OPCAO_PRECO_VENDA_ENTRADA", F::Texto, "CALCULADO", nullptr, 0,
         "CALCULADO;INFORMADO_VALORF;CALCULADO_COM_DESCONTO;INFORMADO_VALORFV"},
        {"OPCAO_ETIQUETA_LAYOUT_2", F::Ligada, "0", "LAYOUT_ETIQUETA", 2},
        {"OPCAO_ETIQUETA_LAYOUT_3", F::Ligada, "0", "LAYOUT_ETIQUETA", 3},
        {"OPCAO_PRODUCAO_PROPRIA", F::Ligada, "0", nullptr},
        {"OPCAO_ORCAMENTO_L2", F::Ligada, "0", "LAYOUT_ORCAMENTO", 2},
        {"OPCAO_OCULTAR_SO_PRECOS_PRODUTOS", F::Ligada, "0", nullptr},
        {"OPCAO_MODELO_ORCAMENTO", F::Inteiro, "1", nullptr, 0, "1;2;3;4"},
        {"OPCAO_ORCAMENTO_FISCAL", F::Ligada, "0", nullptr},
        {"OPCAO_REVENDA_CONSUMO", F::Ligada, "0", nullptr},
        {"OPCAO_PRECO_POR_FORMA_PAGTO", F::Ligada, "0", nullptr},
        {"OPCAO_ORCAMENTO_CONSIGNADO", F::Ligada, "0", nullptr},
        {"OPCAO_RESTRINGE_USUARIO_ORCAMENTO", F::Ligada, "0", nullptr},
        {"OPCAO_ICMS_NO_ORCAMENTO", F::Ligada, "0", nullptr},
        {"OPCAO_CST_POR_CFOP", F::Ligada, "0", nullptr},
        {"OPCAO_CABECALHO_ORCAMENTO", F::Texto, "", nullptr},
        {"OPCAO_ASSINATURA_ORCAMENTO", F::Texto, "", nullptr},
        {"OPCAO_TEXTO_CREDITO_CUPOM", F::Texto, "", nullptr},
        {"OPCAO_ORCAMENTO_SEM_DESC_PERCENT", F::Ligada, "0", nullptr},
        {"OPCAO_LOGO_EXPEDICAO", F::Ligada, "0", nullptr},
        {"OPCAO_OS_MEIA_FOLHA", F::Ligada, "0", nullptr},
        {"OPCAO_OS_TERMO_GARANTIA", F::Ligada, "0", nullptr},
        {"OPCAO_OS_LAYOUT_TOLM", F::Ligada, "0", nullptr},
        // The same text as the company register's promissory-note place.
        {"OPCAO_LOCAL_EMISSAO_PROMISSORIA", F::Texto, "", "LOCAL_EMISSAO_PROMISSORIA"},
        {"OPCAO_FONE_RETIRADA", F::Texto, "", nullptr},
        {"OPCAO_CABECALHO_OS_TOLM", F::Texto, "", nullptr},
        {"OPCAO_CREDOR_PROMISSORIA", F::Texto, "", nullptr},
        {"OPCAO_PAGAVEL_EM_PROMISSORIA", F::Texto, "", nullptr},
        {"OPCAO_CABECALHO_LOCADORA", F::Texto, "", nullptr},
        {"OPCAO_CLAUSULAS_LOCACAO", F::Texto, "", nullptr},
        {"OPCAO_FORO_CONTRATO", F::Texto, "", nullptr},
        {"OPCAO_IMPRESSAO_COMPACTA", F::Ligada, "0", nullptr},
        {"OPCAO_RECIBO_SEM_SALDO", F::Ligada, "0", nullptr},
        {"OPCAO_LAYOUT_SAIDA_L1", F::Ligada, "0", nullptr},
        {"OPCAO_TITULO_CARNE", F::Texto, "", nullptr},
        {"OPCAO_CONTRATO_VENDEDORA", F::Texto, "", nullptr},
        {"OPCAO_CLAUSULAS_VENDA", F::Texto, "", nullptr},
        {"OPCAO_RECEBER_SITUACAO_CORES", F::Ligada, "0", nullptr},
        {"OPCAO_RECEBER_CUPOM_COBRANCA", F::Ligada, "0", nullptr},
        {"OPCAO_NOME_LOJA_RELATORIO", F::Texto, "", nullptr},
        {"OPCAO_LOGO_COMISSOES", F::Ligada, "0", nullptr},
        {"OPCAO_TABELA_PRECOS_L1", F::Ligada, "0", nullptr},
        // Service orders.
        {"OS_LAYOUT", F::Inteiro, "1", nullptr, 0, "1;2;3;4"},
        {"OS_DESTACAR_CAMPOS", F::Ligada, "0", nullptr},
        {"OS_SOLICITANTE_COM_OBS", F::Ligada, "0", nullptr},
        {"CONFIRMAR_ITEM_SEM_ESTOQUE", F::Ligada, "0", nullptr},
        {"OS_SEM_MOVIMENTO_ESTOQUE", F::Ligada, "0", nullptr},
        // The building-site city (its IBGE code) and postal code a new rental order starts with.
        {"OS_CIDADE_OBRA_PADRAO", F::Texto, "", nullptr},
        {"OS_CEP_OBRA_PADRAO", F::Texto, "", nullptr},
        // NFS-e: the lowest RPS number the company may use (0: none) and the order's instalments in the
        // service description.
        {"NUMERO_MINIMO_RPS", F::Inteiro, "0", nullptr},
        {"INCLUIR_PARCELAS_NFSE", F::Ligada, "1", nullptr},
        // The order printout's services and acknowledgement on every status, the place of issue of the
        // receipt's promissory note and the receipt's last line.
        {"OS_IMPRIMIR_SERVICOS_E_CIENCIA", F::Ligada, "0", nullptr},
        {"LOCAL_PROMISSORIA", F::Texto, "", nullptr},
        {"RODAPE_COMPROVANTE", F::Texto, "", nullptr},
    };
    return opcoes;
}

// Compares by exact case; an unknown name gives null, which the getters below turn into false, an
// empty text or 0.
const OpcaoEmpresa* AcharOpcaoEmpresa(const QString& nome) {
    for (const OpcaoEmpresa& o : OpcoesEmpresa())
        if (nome == QLatin1String(o.Nome))
            return &o;
    return nullptr;
}

// IF NOT EXISTS leaves a present column untouched, so a default changed in the table does not
// reach databases that already have the column.
QString SqlOpcoesEmpresa() {
    QStringList colunas;
    for (const OpcaoEmpresa& o : OpcoesEmpresa()) {
        if (o.Coluna)
            continue;
        const QString nome = QString::fromLatin1(o.Nome);
        const QString padrao = QString::fromUtf8(o.Padrao);
        switch (o.Forma) {
        case F::Ligada:
            colunas << QStringLiteral("ADD COLUMN IF NOT EXISTS \"%1\" boolean NOT NULL DEFAULT %2")
                           .arg(nome, padrao == QLatin1String("1") ? QStringLiteral("true")
                                                                   : QStringLiteral("false"));
            break;
        case F::Inteiro:
            colunas << QStringLiteral("ADD COLUMN IF NOT EXISTS \"%1\" integer NOT NULL DEFAULT %2")
                           .arg(nome, padrao);
            break;
        case F::Texto:
            // Quotes are doubled to stay inside the SQL literal: a default of D'Oeste becomes
            // 'D''Oeste'. The two-argument arg() fills both places in one pass, so a %1 inside the
            // default would not be expanded.
            colunas << QStringLiteral("ADD COLUMN IF NOT EXISTS \"%1\" text NOT NULL DEFAULT '%2'")
                           .arg(nome, QString(padrao).replace(QLatin1Char('\''), QStringLiteral("''")));
            break;
        }
    }
    return QStringLiteral("ALTER TABLE \"CADEMP\" ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(';');
}

// where goes into the SQL text as it stands, so callers pass fixed clauses there and give the
// values through p, which binds them by name. Of several matches the lowest "CODEMP" is taken; no
// match gives an empty map.
OpcoesDaEmpresa OpcoesDaEmpresa::deLinha(TDBConnection& conexao, const QString& where, const QVariantMap& p) {
    OpcoesDaEmpresa r;
    TDBQuery q(&conexao);
    q.SQL.SetText(QStringLiteral(R"(select * from "CADEMP" %1 order by "CODEMP" limit 1)").arg(where));
    for (auto it = p.begin(); it != p.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    if (q.IsEmpty())
        return r;
    for (const OpcaoEmpresa& o : OpcoesEmpresa()) {
        const TField* f = q.FindField(o.ColunaDe());
        if (!f || f->IsNull())
            continue;
        QVariant v;
        // Tested before the form, since such an option is Ligada but its column holds a number:
        // with LAYOUT_ORCAMENTO at 3, OPCAO_ORCAMENTO_L2 compares 3 with 2 and reads false.
        if (o.ValorLigada != 0)
            v = f->AsInteger() == o.ValorLigada;
        else if (o.Forma == F::Ligada)
            v = f->AsBoolean();
        else if (o.Forma == F::Inteiro)
            v = f->AsInteger();
        else
            v = f->AsString();
        // Keyed by option name, not by column, because two options can share a column, as the
        // LAYOUT_ETIQUETA pair does.
        r.m_valores.insert(QString::fromLatin1(o.Nome), v);
    }
    return r;
}

OpcoesDaEmpresa OpcoesDaEmpresa::Ler(TDBConnection& conexao, int codEmpresa) {
    OpcoesDaEmpresa r =
        deLinha(conexao, QStringLiteral(R"(where "CODEMP" = :cod)"), {{QStringLiteral("cod"), codEmpresa}});
    // An empty map stands for "not found"; the second read has no filter and so takes the lowest
    // code.
    if (r.m_valores.isEmpty())
        r = deLinha(conexao, QString(), {});
    return r;
}

OpcoesDaEmpresa OpcoesDaEmpresa::LerPorCNPJ(TDBConnection& conexao, const QString& cnpj) {
    QString digitos;
    // Both sides are reduced to digits, so 12.345/0001 finds an entry kept as 123450001. Unlike
    // Ler, there is no fall back to the first company.
    for (QChar c : cnpj)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return {};
    return deLinha(conexao,
                   QStringLiteral(R"(where regexp_replace(coalesce("CPF", ''), '[^0-9]', '', 'g') = :d)"),
                   {{QStringLiteral("d"), digitos}});
}

bool OpcoesDaEmpresa::Ligada(const QString& nome) const {
    // contains() comes first so that a stored false is not mistaken for a missing value and
    // replaced by a default of "1".
    if (m_valores.contains(nome))
        return m_valores.value(nome).toBool();
    const OpcaoEmpresa* o = AcharOpcaoEmpresa(nome);
    return o && QLatin1String(o->Padrao) == QLatin1String("1");
}

QString OpcoesDaEmpresa::Texto(const QString& nome) const {
    if (m_valores.contains(nome))
        return m_valores.value(nome).toString();
    const OpcaoEmpresa* o = AcharOpcaoEmpresa(nome);
    return o ? QString::fromUtf8(o->Padrao) : QString();
}

int OpcoesDaEmpresa::Inteiro(const QString& nome) const {
    if (m_valores.contains(nome))
        return m_valores.value(nome).toInt();
    const OpcaoEmpresa* o = AcharOpcaoEmpresa(nome);
    // OS_LAYOUT with no stored value gives 1 here; a default that is no number, such as CALCULADO,
    // gives 0.
    return o ? QString::fromUtf8(o->Padrao).toInt() : 0;
}

} // namespace talvex::data
