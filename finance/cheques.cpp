#include "finance/cheques.h"

#include "components/ruve_cep.h"
#include "finance/finance_exceptions.h"
#include "finance/quitacao.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

namespace talvex::finance {

namespace {

QVariant nuloCheque(int v) {
    return v != 0 ? QVariant(v) : QVariant(QMetaType::fromType<int>());
}

QVariant textoOuNulo(const QString& t, int tamanho) {
    const QString s = t.trimmed().left(tamanho);
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

} // namespace

Cheques::Cheques(TDBConnection& conexao, TLadoCheque lado, const ParcelaCheque& parcela,
                 const QString& usuario)
    : m_con(conexao), m_lado(lado), m_parcela(parcela), m_usuario(usuario) {
    const bool recebido = m_parcela.Origem == TOrigemMovimento::omVenda ||
                          m_parcela.Origem == TOrigemMovimento::omRecAvulso ||
                          m_parcela.Origem == TOrigemMovimento::omServico;
    if (recebido != (lado == TLadoCheque::lcRecebido))
        throw EFinanceiro(QStringLiteral("A parcela não é do lado destes cheques."));
}

QString Cheques::tabela() const {
    return m_lado == TLadoCheque::lcRecebido ? QStringLiteral("CHCONTRECEBERCLIENTE")
                                             : QStringLiteral("CHCONTPAGARCLIENTE");
}

QString Cheques::chave() const {
    return QStringLiteral("COD") + tabela();
}

Cheque Cheques::Novo() const {
    Cheque c;
    if (m_lado == TLadoCheque::lcRecebido)
        c.CodCli = m_parcela.CodCli;
    c.DataEmissao = QDate::currentDate();
    c.DataCompensacao = c.DataEmissao.addDays(2);
    if (ValorSugerido) {
        const Currency v = ValorSugerido();
        c.Valor = v > Currency() ? v : Currency();
    }
    return c;
}

QList<Cheque> Cheques::Lista() const {
    TDBQuery q(&m_con);
    QString sql =
        QStringLiteral(
            R"(select c.*, (select b."NOMEBANCO" from "CADBANCO" b where b."CODBACEN" = c."NUMBANCO" order by )"
            R"(b."CODBANCO" limit 1) as "NOME_BANCO", cl."RAZAOSOC" as "RAZAO" from "%1" c left join "CADCLI" cl )"
            R"(on cl."CODCLI" = c."CODCLI" where c."%2" = :codigo and c."PARCELA" = :parcela)")
            .arg(tabela(), ColunaOrigem(m_parcela.Origem));
    if (m_lado == TLadoCheque::lcEmitido)
        sql += QStringLiteral(R"( and coalesce(c."CODFORN", 0) = :forn)");
    q.SQL.SetText(sql + QStringLiteral(R"( order by c."%1")").arg(chave()));
    q.ParamByName(QStringLiteral("codigo")).SetValue(m_parcela.Codigo);
    q.ParamByName(QStringLiteral("parcela")).SetValue(m_parcela.Parcela);
    if (m_lado == TLadoCheque::lcEmitido)
        q.ParamByName(QStringLiteral("forn")).SetValue(m_parcela.CodForn);
    q.Open();
    QList<Cheque> r;
    for (q.First(); !q.Eof(); q.Next()) {
        auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        auto i = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsInteger(); };
        Cheque c;
        c.Codigo = q.FieldByName(chave()).AsInteger();
        c.CodCli = i("CODCLI");
        c.CodCCCli = i("CODCCCLI");
        c.NumCh = i("NUMCH");
        c.Valor = q.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        c.DataEmissao = q.FieldByName(QStringLiteral("DATAEMISSAO")).AsDateTime().date();
        c.DataCompensacao = q.FieldByName(QStringLiteral("DATACOMPENSACAO")).AsDateTime().date();
        c.NumBanco = s("NUMBANCO");
        c.NumAg = s("NUMAG");
        c.NumCC = s("NUMCC");
        c.Tipo = s("CHPRE") == QLatin1String("S") ? 1 : 0;
        c.NomeCedente = s("NOMECEDENTE");
        c.Logradouro = s("LOGRADOURO");
        c.Numero = s("NUMERO");
        c.Complemento = s("COMPLEMENTO");
        c.Bairro = s("BAIRRO");
        c.Cidade = s("CIDADE");
        c.UF = s("UF");
        c.Tel1 = s("TEL1");
        c.Cep = s("CEP");
        c.CodCidade = i("CODCIDADE");
        c.NomeBanco = s("NOME_BANCO");
        c.Razao = s("RAZAO");
        if (m_lado == TLadoCheque::lcEmitido) {
            c.CodEmpresa = i("CODEMPRESA");
            c.Opcao = c.CodEmpresa > 0 ? 1 : 0;
        }
        r << c;
    }
    return r;
}

Cheque Cheques::Ler(int codigo) const {
    for (const Cheque& c : Lista())
        if (c.Codigo == codigo)
            return c;
    throw EFinanceiro(QStringLiteral("Cheque não encontrado nesta parcela."));
}

void Cheques::Conferir(const Cheque& c) const {
    if (m_lado == TLadoCheque::lcEmitido && c.Opcao < 0)
        throw EChequeRecusado(QStringLiteral("Selecione a opção de cheque!"), QStringLiteral("OPCAO"));
    if (c.Tipo < 0)
        throw EChequeRecusado(QStringLiteral("Selecione a opção de cheque!"), QStringLiteral("CHPRE"));
    if (c.NumBanco.trimmed().isEmpty())
        throw EChequeRecusado(QStringLiteral("Informe o Banco!"), QStringLiteral("NUMBANCO"));
    if (c.Valor <= Currency())
        throw EChequeRecusado(QStringLiteral("Informe o Valor!"), QStringLiteral("VALOR"));
    if (!c.DataEmissao.isValid())
        throw EChequeRecusado(QStringLiteral("Informe a Data Emissão!"), QStringLiteral("DATAEMISSAO"));
    if (!c.DataCompensacao.isValid())
        throw EChequeRecusado(QStringLiteral("Informe a Data Compensação!"),
                              QStringLiteral("DATACOMPENSACAO"));
    if (m_lado == TLadoCheque::lcEmitido && c.Opcao == 1 && c.CodEmpresa <= 0)
        throw EChequeRecusado(QStringLiteral("Selecione a Empresa!"), QStringLiteral("CODEMPRESA"));
    if ((m_lado == TLadoCheque::lcRecebido || c.Opcao == 0) && c.CodCli <= 0)
        throw EChequeRecusado(QStringLiteral("Selecione o Cliente!"), QStringLiteral("CODCLI"));
}

QString Cheques::DescricaoLancamento(const Cheque& c) const {
    QString rotulo;
    switch (m_parcela.Origem) {
    case TOrigemMovimento::omVenda:
        rotulo = QStringLiteral("Aluguel: ");
        break;
    case TOrigemMovimento::omCompra:
        rotulo = QStringLiteral("Repasse: ");
        break;
    default:
        rotulo = RotuloOrigem(m_parcela.Origem);
    }
    const QString numero = c.NumCh > 0 ? QString::number(c.NumCh) : QString();
    const QString inicio = rotulo + QString::number(m_parcela.Codigo) + QStringLiteral(" - ") + c.Razao;
    if (m_lado == TLadoCheque::lcEmitido && c.Opcao == 1)
        return inicio + QStringLiteral(" - CHEQUE Nº: ") + numero + QStringLiteral(" N° Parc: ") +
               QString::number(m_parcela.Parcela);
    return inicio + QStringLiteral(" - CHEQUE N° Parc: ") + QString::number(m_parcela.Parcela) +
           QStringLiteral(" Nome do Banco: ") + c.NomeBanco + QStringLiteral(" N° Ag. ") + c.NumAg +
           QStringLiteral(" N° CC. ") + c.NumCC + QStringLiteral(" N° Ch. ") + numero;
}

void Cheques::excluirLancamento(int codigo) {
    m_con.ExecSQL(QStringLiteral(R"(delete from "ITEMCC" where "%1" = :codigo and "PARCELA" = :parcela and )"
                                 R"("CODCHEQUE" = :cheque)")
                      .arg(ColunaOrigem(m_parcela.Origem)),
                  {{QStringLiteral("codigo"), m_parcela.Codigo},
                   {QStringLiteral("parcela"), m_parcela.Parcela},
                   {QStringLiteral("cheque"), codigo}});
}

void Cheques::lancar(const Cheque& c, int codCC) {
    LancamentoConta l;
    l.CodCC = codCC;
    l.Origem = m_parcela.Origem;
    l.Codigo = m_parcela.Codigo;
    l.Parcela = m_parcela.Parcela;
    l.CodCheque = c.Codigo;
    l.Descricao = DescricaoLancamento(c);
    l.Valor = m_lado == TLadoCheque::lcEmitido ? -c.Valor : c.Valor;
    if (m_lado == TLadoCheque::lcEmitido)
        l.CodForn = m_parcela.CodForn;
    l.Compensado = c.DataCompensacao <= c.DataEmissao;
    l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    l.DataVcto = QDateTime(c.DataCompensacao, QTime::currentTime());
    l.Operador = m_usuario;
    LancarConta(m_con, l);
}

void Cheques::Salvar(Cheque& cheque, int codCC, bool lancarEmConta) {
    Conferir(cheque);
    const bool empresa = m_lado == TLadoCheque::lcEmitido && cheque.Opcao == 1;
    if (!empresa && lancarEmConta && codCC <= 0)
        throw EChequeRecusado(QStringLiteral("Selecione a Conta!"), QStringLiteral("CODCC"));
    Cheque c = cheque;
    if (empresa) {
        c.CodCli = -1;
        c.CodCCCli = 0;
    } else {
        c.CodEmpresa = 0;
    }
    Currency antes;
    GravarSobSavepoint(m_con, [&] {
        if (c.Codigo > 0) {
            antes = Ler(c.Codigo).Valor;
        } else {
            c.Codigo = ProximoNumero(m_con, tabela(), chave());
        }
        c.Razao = c.CodCli > 0 ? m_con
                                     .ExecSQLScalar(QStringLiteral(R"(select "RAZAOSOC" from "CADCLI" where )"
                                                                   R"("CODCLI" = :c)"),
                                                    {{QStringLiteral("c"), c.CodCli}})
                                     .toString()
                                     .trimmed()
                               : QString();
        c.NomeBanco = m_con
                          .ExecSQLScalar(QStringLiteral(R"(select "NOMEBANCO" from "CADBANCO" where )"
                                                        R"("CODBACEN" = :b order by "CODBANCO" limit 1)"),
                                         {{QStringLiteral("b"), c.NumBanco.trimmed()}})
                          .toString()
                          .trimmed();
        QList<QPair<QString, QVariant>> v{
            {chave(), c.Codigo},
            {QStringLiteral("CODCLI"), c.CodCli},
            {QStringLiteral("CODCCCLI"), nuloCheque(c.CodCCCli)},
            {ColunaOrigem(m_parcela.Origem), m_parcela.Codigo},
            {QStringLiteral("PARCELA"), m_parcela.Parcela},
            {QStringLiteral("NUMCH"), nuloCheque(c.NumCh)},
            {QStringLiteral("VALOR"), c.Valor.toString()},
            {QStringLiteral("DATAEMISSAO"), c.DataEmissao},
            {QStringLiteral("DATACOMPENSACAO"), c.DataCompensacao},
            {QStringLiteral("NUMBANCO"), textoOuNulo(c.NumBanco, 3)},
            {QStringLiteral("NUMAG"), textoOuNulo(c.NumAg, 6)},
            {QStringLiteral("NUMCC"), textoOuNulo(c.NumCC, 20)},
            {QStringLiteral("CHPRE"), c.Tipo == 1 ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("CH_PAGO"), c.Tipo != 1},
            {QStringLiteral("CHCOMPENSADO"), QStringLiteral("S")},
            {QStringLiteral("NOMECEDENTE"), textoOuNulo(c.NomeCedente.toUpper(), 100)},
            {QStringLiteral("LOGRADOURO"), textoOuNulo(c.Logradouro.toUpper(), 100)},
            {QStringLiteral("NUMERO"), textoOuNulo(c.Numero, 20)},
            {QStringLiteral("COMPLEMENTO"), textoOuNulo(c.Complemento, 100)},
            {QStringLiteral("BAIRRO"), textoOuNulo(c.Bairro.toUpper(), 100)},
            {QStringLiteral("CIDADE"), textoOuNulo(c.Cidade.toUpper(), 100)},
            {QStringLiteral("UF"), textoOuNulo(c.UF.toUpper(), 2)},
            {QStringLiteral("TEL1"), textoOuNulo(c.Tel1, 20)},
            {QStringLiteral("CEP"), textoOuNulo(c.Cep, 10)},
            {QStringLiteral("CODCIDADE"), nuloCheque(c.CodCidade)}};
        if (m_lado == TLadoCheque::lcEmitido) {
            v << QPair<QString, QVariant>{QStringLiteral("CODFORN"), nuloCheque(m_parcela.CodForn)}
              << QPair<QString, QVariant>{QStringLiteral("CODEMPRESA"), nuloCheque(c.CodEmpresa)}
              << QPair<QString, QVariant>{QStringLiteral("CODCCEMPRESA"), nuloCheque(c.CodEmpresa)};
        }
        QStringList colunas, marcas, sets;
        QVariantMap p;
        for (int k = 0; k < v.size(); ++k) {
            const QString m = QStringLiteral("p%1").arg(k);
            colunas << QLatin1Char('"') + v[k].first + QLatin1Char('"');
            marcas << QLatin1Char(':') + m;
            sets << colunas.last() + QStringLiteral(" = :") + m;
            p.insert(m, v[k].second);
        }
        if (cheque.Codigo == 0) {
            m_con.ExecSQL(
                QStringLiteral(R"(insert into "%1" (%2) values (%3))")
                    .arg(tabela(), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                p);
        } else {
            p.insert(QStringLiteral("chave"), c.Codigo);
            m_con.ExecSQL(QStringLiteral(R"(update "%1" set %2 where "%3" = :chave)")
                              .arg(tabela(), sets.join(QStringLiteral(", ")), chave()),
                          p);
        }
        // The cheque's own entry goes; the new one, if any, takes its place.
        excluirLancamento(c.Codigo);
        if (empresa)
            lancar(c, c.CodEmpresa);
        else if (lancarEmConta)
            lancar(c, codCC);
    });
    cheque = c;
    if (AoSomar)
        AoSomar(c.Valor - antes);
}

void Cheques::Excluir(int codigo) {
    Currency valor;
    GravarSobSavepoint(m_con, [&] {
        valor = Ler(codigo).Valor;
        m_con.ExecSQL(QStringLiteral(R"(delete from "%1" where "%2" = :chave)").arg(tabela(), chave()),
                      {{QStringLiteral("chave"), codigo}});
        excluirLancamento(codigo);
    });
    if (AoSomar)
        AoSomar(-valor);
}

bool Cheques::PreencherConta(Cheque& c) const {
    TDBQuery q(&m_con);
    if (m_lado == TLadoCheque::lcEmitido && c.Opcao == 1) {
        if (c.CodEmpresa <= 0)
            return false;
        q.SQL.SetText(QStringLiteral(R"(select "CODCC", "NUMBANCO", "NUMAG", "NUMCC" from "CADCC" where )"
                                     R"("CODCC" = :cc)"));
        q.ParamByName(QStringLiteral("cc")).SetValue(c.CodEmpresa);
        q.Open();
        if (q.IsEmpty())
            return false;
        c.CodEmpresa = q.FieldByName(QStringLiteral("CODCC")).AsInteger();
        c.NumBanco = q.FieldByName(QStringLiteral("NUMBANCO")).AsString().trimmed();
    } else {
        // The accounts of the cheque's own customer.
        if (c.CodCli <= 0)
            return false;
        const bool semBanco = c.NumBanco.trimmed().isEmpty();
        if (semBanco && m_lado == TLadoCheque::lcRecebido)
            return false;
        q.SQL.SetText(
            QStringLiteral(R"(select "CODCCCLI", "NUMBANCO", "NUMAG", "NUMCC" from "CADCCCLI" where )"
                           R"("CODCLI" = :cli %1 order by "CODCCCLI" limit 1)")
                .arg(semBanco ? QString() : QStringLiteral(R"(and trim("NUMBANCO") = :banco)")));
        q.ParamByName(QStringLiteral("cli")).SetValue(c.CodCli);
        if (!semBanco)
            q.ParamByName(QStringLiteral("banco")).SetValue(c.NumBanco.trimmed());
        q.Open();
        if (q.IsEmpty())
            return false;
        c.CodCCCli = q.FieldByName(QStringLiteral("CODCCCLI")).AsInteger();
        if (semBanco)
            c.NumBanco = q.FieldByName(QStringLiteral("NUMBANCO")).AsString().trimmed();
    }
    c.NumAg = q.FieldByName(QStringLiteral("NUMAG")).AsString().trimmed();
    c.NumCC = q.FieldByName(QStringLiteral("NUMCC")).AsString().trimmed();
    return true;
}

bool Cheques::PreencherCEP(Cheque& c, TRUVeCEP& busca) {
    if (c.Cep.trimmed().isEmpty() || busca.BuscarPorCEP(c.Cep.trimmed()) < 1)
        return false;
    const TRUVeCEPEndereco& e = *busca.Enderecos()[0];
    c.Logradouro = (e.Tipo_Logradouro + QLatin1Char(' ') + e.Logradouro).trimmed();
    c.Complemento = e.Complemento;
    c.Bairro = e.Bairro;
    c.Cidade = e.Municipio;
    c.UF = e.UF;
    c.CodCidade = e.CodigoIBGE.toInt();
    return true;
}

QList<QPair<int, QString>> Cheques::Clientes() const {
    QList<QPair<int, QString>> r;
    TDBQuery q(&m_con);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODCLI", "RAZAOSOC" from "CADCLI" order by "RAZAOSOC", "CODCLI")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed());
    return r;
}

QList<QPair<QString, QString>> Cheques::Bancos() const {
    QList<QPair<QString, QString>> r;
    TDBQuery q(&m_con);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODBACEN", "NOMEBANCO" from "CADBANCO" order by "NOMEBANCO", "CODBANCO")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << qMakePair(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
    return r;
}

QList<QPair<int, QString>> Cheques::ContasEmpresa() const {
    return ContasAtivas(m_con);
}

} // namespace talvex::finance
