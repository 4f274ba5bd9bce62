/*
 * Drives stand-alone instalments through a dataset and connection borrowed from the screen, with a
 * LadoAvulso naming the table and columns so that one class serves payables and receivables. New
 * rows start in novaLinha, and every save ends in gravar, which numbers, stamps, posts and
 * commits. A plan or a copy first takes an OrigemPlano snapshot of the current row, because
 * appending moves the dataset away from it. CalcularParcelas then repeats append, check, copy and
 * save for each instalment, while Duplicar does it once through Salvar. The payables class adds
 * searches that reload the same shared dataset.
 */
#include "finance/pagar_avulso.h"

#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "finance/ordem_parcelas.h"
#include "finance/pagamentos.h"
#include "finance/quitar_receber.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

TField& campoAv(TDBQuery& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome));
}

// Dates are stored and compared as date-times at 00:00, so a row issued today still meets the
// "DATA" >= :hoje condition in Abrir.
QDateTime meiaNoiteAv(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// The values a plan or a copy takes over from the row it starts from.
struct OrigemPlano {
    Currency Valor;
    QVariant Data, CodDepto, CodCentroCusto, CodPlanoConta, Pessoa, CodFormaPagto, NParc;
    QDate Vcto;
    QString NF, Descricao, Obs, TipoPagto;
    QVariantList Extras;
    int Parcela = 0, DiaFixo = 0;
    // Held by reference, so the snapshot must not outlive the description it was built with; the
    // methods here pass their own m_lado.
    const LadoAvulso& Lado;

    OrigemPlano(TDBQuery& q, const LadoAvulso& lado) : Lado(lado) {
        // A null value becomes zero, which CalcularParcelas then refuses as too small to divide.
        Valor = campoAv(q, "VALOR").IsNull() ? Currency() : campoAv(q, "VALOR").AsCurrency();
        Data = campoAv(q, "DATA").Value();
        Vcto = campoAv(q, "VCTO").AsDateTime().date();
        CodDepto = campoAv(q, "CODDEPTO").Value();
        CodCentroCusto = campoAv(q, "CODCENTROCUSTO").Value();
        CodPlanoConta = campoAv(q, "CODPLANOCONTA").Value();
        Pessoa = q.FieldByName(lado.Pessoa).Value();
        CodFormaPagto = campoAv(q, "CODFORMAPAGTO").Value();
        NParc = campoAv(q, "N_PARC").Value();
        NF = campoAv(q, "NF").AsString();
        Descricao = campoAv(q, "DESCRICAO").AsString();
        for (const QString& c : lado.Copiados)
            Extras << q.FieldByName(c).Value();
        Obs = campoAv(q, "OBS").AsString();
        TipoPagto = campoAv(q, "TIPOPAGTO").AsString();
        Parcela = campoAv(q, "PARCELA").AsInteger();
        // A negative day is clamped to 0, which the due-date functions read as "no fixed day".
        DiaFixo = qMax(0, campoAv(q, "DIAVCTO").AsInteger());
    }

    // Writes only what instalments have in common. Number, due date, value and document number
    // differ per row and stay with the caller. Extras was filled in the order of Lado.Copiados, so
    // the same index pairs column and value.
    void copiarPara(TDBQuery& q) const {
        campoAv(q, "CODDEPTO").SetValue(CodDepto);
        campoAv(q, "CODCENTROCUSTO").SetValue(CodCentroCusto);
        campoAv(q, "CODPLANOCONTA").SetValue(CodPlanoConta);
        campoAv(q, "DESCRICAO").SetAsString(Descricao);
        for (int i = 0; i < Lado.Copiados.size(); ++i)
            q.FieldByName(Lado.Copiados.at(i)).SetValue(Extras.at(i));
        q.FieldByName(Lado.Pessoa).SetValue(Pessoa);
        campoAv(q, "CODFORMAPAGTO").SetValue(CodFormaPagto);
    }
};

// "123/2" gives "123": the document number a plan's instalments share.
QString documentoBaseAv(const QString& nf) {
    // Cuts at the first slash; a number without one is returned whole.
    const qsizetype barra = nf.indexOf(QLatin1Char('/'));
    return barra < 0 ? nf : nf.left(barra);
}

// The document number with the instalment's own suffix, which must fit the column.
QString documentoDaParcela(const QString& base, int parcela, int tamanho) {
    // With a column of 10, base "12345678" and instalment 10 make "12345678/10", 11 characters,
    // which is refused rather than cut, since a cut suffix would name another instalment.
    const QString nf = base + QLatin1Char('/') + QString::number(parcela);
    if (nf.size() > tamanho)
        throw EFinanceiro(QStringLiteral("O N° DOC/NF \"%1\" com o número da parcela passa de %2 caracteres; "
                                         "use um número mais curto.")
                              .arg(base)
                              .arg(tamanho));
    return nf;
}

} // namespace

QDate DiaFixoNoMes(const QDate& mes, int dia) {
    if (!mes.isValid() || dia < 1)
        return mes;
    int d = dia;
    // The month's length alone would let 29 through in a leap year: day 31 in February 2024 must
    // give the 28th. Other months are handled by the minimum below, so day 31 in April gives the
    // 30th.
    if (mes.month() == 2 && d >= 29)
        d = 28;
    d = qMin(d, mes.daysInMonth());
    return QDate(mes.year(), mes.month(), d);
}

QDate VencimentoDoPlano(const QDate& base, int i, int diaFixo) {
    // Counting from the base and not from the previous instalment keeps a short month from
    // shifting the later ones: from 31 January 2024 with fixed day 31, instalment 1 falls on 28
    // February and instalment 2 on 31 March.
    return diaFixo > 0 ? DiaFixoNoMes(base.addMonths(i), diaFixo) : base.addDays(30 * qint64(i));
}

Currency ValorDaParcela(const Currency& restante, int parcelasRestantes) {
    if (parcelasRestantes <= 1)
        return restante;
    // 100.00 in three gives 33.33, then 66.67 / 2 = 33.335 rounded to 33.34, and the last call
    // returns the remaining 33.33, so the parts add up to the total.
    return Centavos(restante / Currency(parcelasRestantes));
}

LadoAvulso LadoAvulso::Pagar() {
    // The values are positional and must follow the member order of LadoAvulso. The two members
    // left out keep their defaults: a 10-character "NF" and copies numbered with a slash suffix.
    return {QStringLiteral("VCTOCOMPRA"),
            QStringLiteral("ID_VCTOCOMPRA"),
            QStringLiteral("CODPAG_AVULSO"),
            QStringLiteral("CODFORN"),
            TOrigemMovimento::omPagAvulso,
            {QStringLiteral("NOME_EMPRESA")},
            false};
}

LadoAvulso LadoAvulso::Receber() {
    return {QStringLiteral("VCTOVENDA"),
            QStringLiteral("ID_VCTOVENDA"),
            QStringLiteral("CODREC_AVULSO"),
            QStringLiteral("CODCLI"),
            TOrigemMovimento::omRecAvulso,
            {},
            true,
            20,
            true};
}

ContaAvulsa::ContaAvulsa(LadoAvulso lado, TDBQuery& vcto, TDataSource* fonte, TDBConnection& conexao,
                         const QString& usuario)
    : m_lado(std::move(lado)), m_vcto(vcto), m_fonte(fonte), m_con(conexao), m_usuario(usuario) {}

ContaAvulsa::~ContaAvulsa() = default;

PagarAvulso::PagarAvulso(TPagamentos& tela, const QString& usuario)
    : ContaAvulsa(LadoAvulso::Pagar(), tela.ZTVcto(), tela.DSVcto(), tela.Conexao(), usuario), m_tela(tela) {}

bool ContaAvulsa::Editando() const {
    const TDBQuery& q = m_vcto;
    return q.Active() && (q.State() == TDataSetState::dsEdit || q.State() == TDataSetState::dsInsert);
}

void ContaAvulsa::Abrir() {
    TDBQuery& q = m_vcto;
    if (q.Active() && q.State() != TDataSetState::dsBrowse)
        q.Cancel();
    q.Close();
    // Table and column names cannot be bound, so they are put into the text from LadoAvulso; the
    // date is a parameter. Rows without a stand-alone code belong to other documents and are left
    // out.
    q.SQL.SetText(QStringLiteral(R"(select * from "%1" where "%2" is not null and )"
                                 R"("DATA" >= :hoje order by "%2", "PARCELA", "%3")")
                      .arg(m_lado.Tabela, m_lado.Codigo, m_lado.Id));
    q.ParamByName(QStringLiteral("hoje")).SetValue(meiaNoiteAv(DataHoje()));
    q.Open();
    // Ends the transaction the select ran in, so that browsing does not keep one open; the fetched
    // rows stay in the dataset, as the move to the last one shows.
    m_con.Rollback();
    q.Last();
}

void ContaAvulsa::Fechar() {
    if (m_vcto.Active() && m_vcto.State() != TDataSetState::dsBrowse)
        m_vcto.Cancel();
    m_vcto.Close();
}

void PagarAvulso::Fechar() {
    // The dataset belongs to the screen, so closing it is left to the screen instead of the base
    // class's own cancel and close.
    m_tela.FecharDetalhe();
}

void ContaAvulsa::novaLinha() {
    TDBQuery& q = m_vcto;
    if (!q.Active())
        Abrir();
    // Nothing reaches the table until gravar posts the row. Both dates are only starting values: a
    // plan or a copy overwrites them with the source's issue date and a computed due date.
    q.Append();
    campoAv(q, "DATA").SetAsDateTime(meiaNoiteAv(DataHoje()));
    campoAv(q, "VCTO").SetAsDateTime(meiaNoiteAv(DataHoje()));
}

void ContaAvulsa::Incluir() {
    novaLinha();
}

void ContaAvulsa::Alterar() {
    TDBQuery& q = m_vcto;
    // Does nothing while a record is already being typed or when there is no row, so pending input
    // is not disturbed.
    if (q.Active() && !q.IsEmpty() && q.State() == TDataSetState::dsBrowse)
        q.Edit();
}

void ContaAvulsa::zerarPagamento() {
    TDBQuery& q = m_vcto;
    // Puts the row back to open with no amount paid; "VALOR" is not touched. Salvar calls it for
    // new rows only, so editing an existing instalment keeps its payment, whereas a plan resets
    // each row it saves, including an existing one used as its first instalment.
    campoAv(q, "NP").SetAsInteger(0);
    for (const char* c : {"VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
        campoAv(q, c).SetAsCurrency(Currency());
    campoAv(q, "PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
}

// Gives a new row its code (the numbering lock is held until the commit), stamps and posts it, commits.
// On failure the transaction is rolled back and the record stays in editing.
void ContaAvulsa::gravar(bool novo, bool carimbarAgora) {
    TDBQuery& q = m_vcto;
    TDBConnection& con = m_con;
    try {
        // Brings what is still in the input controls into the record before the code below sets
        // its own fields and posts.
        q.UpdateRecord();
        // An existing row keeps its code, because its movements are found by code and instalment
        // number, as Excluir does.
        if (novo)
            q.FieldByName(m_lado.Codigo).SetAsInteger(ProximoNumero(con, m_lado.Tabela, m_lado.Codigo));
        campoAv(q, "OPERADOR").SetAsString(m_usuario);
        if (m_lado.Comandas)
            campoAv(q, "COMANDAS_VINCULADAS").SetAsString(QStringLiteral("{0}"));
        // A plan passes false because it has already stamped the row with the date at midnight.
        if (carimbarAgora)
            campoAv(q, "DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        q.Post();
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
}

void ContaAvulsa::Salvar() {
    TDBQuery& q = m_vcto;
    if (!Editando())
        return;
    // Read before gravar, because posting ends the insert state that tells a new row from a
    // changed one.
    const bool novo = q.State() == TDataSetState::dsInsert;
    if (novo) {
        // A copy made by "Duplicar Parcela" keeps its own number.
        if (campoAv(q, "PARCELA").IsNull() || campoAv(q, "PARCELA").AsInteger() < 1)
            campoAv(q, "PARCELA").SetAsInteger(1);
        zerarPagamento();
    }
    gravar(novo, true);
}

void ContaAvulsa::Excluir() {
    TDBQuery& q = m_vcto;
    if (!q.Active() || q.IsEmpty() || q.State() != TDataSetState::dsBrowse)
        return;
    const int id = q.FieldByName(m_lado.Id).AsInteger();
    const int parcela = campoAv(q, "PARCELA").AsInteger();
    // A row of a document (purchase, sale, service order) takes that document's movements with it.
    TOrigemMovimento origem = m_lado.Origem;
    // The first filled column decides. FindField is used because a table need not have all three
    // columns; without a match the stand-alone origin stands.
    for (const TOrigemMovimento o :
         {TOrigemMovimento::omCompra, TOrigemMovimento::omVenda, TOrigemMovimento::omServico})
        if (TField* f = q.FindField(ColunaOrigem(o)); f && !f->IsNull()) {
            origem = o;
            break;
        }
    const int codigo = q.FieldByName(ColunaOrigem(origem)).AsInteger();
    const int linha = q.RecNo();
    TDBConnection& con = m_con;
    // A transaction left open by an earlier read is ended first, so that the reversal and the
    // delete get one of their own.
    if (con.InTransaction())
        con.Rollback();
    try {
        con.StartTransaction();
        // Movements are looked up by code and instalment number; without both there is nothing to
        // look up and only the row is deleted.
        if (codigo > 0 && parcela > 0)
            EstornarMovimentos(con, origem, codigo, parcela);
        con.ExecSQL(QStringLiteral(R"(delete from "%1" where "%2" = :id)").arg(m_lado.Tabela, m_lado.Id),
                    {{QStringLiteral("id"), id}});
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
    // The same rows again, without the one deleted.
    q.Close();
    q.Open();
    con.Rollback();
    // The old position now holds the next row. Deleting row 3 of 5 lands on the former row 4;
    // deleting row 5 lands on 4, the new last one.
    if (!q.IsEmpty())
        q.SetRecNo(qMin(linha, q.RecordCount()));
}

int ContaAvulsa::CalcularParcelas(const DialogoParcela& dialogo) {
    TDBQuery& q = m_vcto;
    if (!q.Active() || (q.IsEmpty() && !Editando()))
        return 0;
    // What is still in the boxes counts (a shortcut key leaves the focus where it is).
    if (Editando())
        q.UpdateRecord();
    const int n = campoAv(q, "N_PARC").AsInteger();
    if (n <= 1)
        return 0;
    const OrigemPlano o(q, m_lado);
    // Raw 100 is one cent, so a plan of 12 needs at least 0.12 for each instalment to get
    // something.
    if (o.Valor < Currency::fromRaw(100 * qint64(n)))
        throw EFinanceiro(QStringLiteral("Informe em \"Valor:\" o total a dividir em %1 parcelas!").arg(n));
    if (!o.Vcto.isValid())
        throw EFinanceiro(QStringLiteral("Informe o vencimento de onde as parcelas partem!"));
    // Called only for its exception: the last suffix is the longest, and finding it too long in
    // mid-plan would leave the earlier instalments already committed.
    documentoDaParcela(o.NF, n, m_lado.TamanhoNF);
    const Currency total = o.Valor;
    Currency restante = total;
    int salvas = 0;
    QList<QPair<int, QDate>> feitas; // the instalments already made, for their order
    for (int i = 1; i <= n; ++i) {
        const bool ultima = i == n;
        bool novo = true;
        if (i == 1 && Editando()) {
            // The row the operator typed becomes the first instalment.
            novo = q.State() == TDataSetState::dsInsert;
            campoAv(q, "PARCELA").SetAsInteger(1);
        } else {
            novaLinha();
            campoAv(q, "PARCELA").SetAsInteger(i);
            campoAv(q, "DIAVCTO").SetValue(o.DiaFixo > 0 ? QVariant(o.DiaFixo) : QVariant(0));
        }
        campoAv(q, "NP").SetAsInteger(0);
        campoAv(q, "N_PARC").SetAsInteger(n);
        campoAv(q, "VCTO").SetAsDateTime(meiaNoiteAv(VencimentoDoPlano(o.Vcto, i, o.DiaFixo)));
        // The proposal divides what is left, so a changed value spreads over the rest: 100.00 in
        // three with the first set to 40.00 proposes 30.00 and 30.00.
        campoAv(q, "VALOR").SetAsCurrency(ValorDaParcela(restante, n - i + 1));
        campoAv(q, "VALORPAGO").SetAsCurrency(Currency());
        campoAv(q, "TIPOPAGTO").SetAsString(o.TipoPagto);

        // The operator checks the instalment; a value changed there is balanced by the ones after it, and
        // each later instalment must keep at least a cent.
        RespostaParcela resposta = RespostaParcela::rpCancelar;
        for (;;) {
            resposta = dialogo ? dialogo(m_fonte, i, ultima) : RespostaParcela::rpContinuar;
            q.UpdateRecord();
            // Stopping skips the date-order check but not the value check below, because the
            // current instalment is still saved.
            if (dialogo && resposta != RespostaParcela::rpCancelar) {
                const QString recusa =
                    VencimentoForaDeOrdem(i, campoAv(q, "VCTO").AsDateTime().date(), feitas);
                if (!recusa.isEmpty()) {
                    ShowMessage(recusa);
                    continue;
                }
            }
            if (ultima) {
                // Whatever the dialog left in the field is replaced, so the plan closes exactly on
                // the total.
                campoAv(q, "VALOR").SetAsCurrency(restante);
                break;
            }
            const Currency v =
                campoAv(q, "VALOR").IsNull() ? Currency() : Centavos(campoAv(q, "VALOR").AsCurrency());
            // Leaves a cent for each later instalment: with 100.00 remaining at the first of
            // three, at most 99.98 is accepted.
            const Currency maximo = restante - Currency::fromRaw(100 * qint64(n - i));
            if (v > Currency() && v <= maximo) {
                campoAv(q, "VALOR").SetAsCurrency(v);
                break;
            }
            ShowMessage(QStringLiteral("O valor da parcela deve ficar entre 0,01 e %1 para que as parcelas "
                                       "seguintes fechem o total!")
                            .arg(DuasCasas(maximo)));
        }
        zerarPagamento();
        campoAv(q, "DATA").SetValue(o.Data);
        campoAv(q, "NF").SetAsString(documentoDaParcela(o.NF, i, m_lado.TamanhoNF));
        o.copiarPara(q);
        campoAv(q, "DATA_OPERADOR").SetAsDateTime(meiaNoiteAv(QDate::currentDate()));
        // Subtracts the value as accepted and rounded, not the proposal, or the last remainder
        // would miss the total.
        restante -= campoAv(q, "VALOR").AsCurrency();
        feitas.append({i, campoAv(q, "VCTO").AsDateTime().date()});
        gravar(novo, false);
        ++salvas;
        // Runs after the commit, so an exception raised here stops the plan but does not undo this
        // instalment.
        if (AposParcela)
            AposParcela(q);
        if (resposta == RespostaParcela::rpCancelar)
            break;
    }
    Abrir();
    return salvas;
}

void ContaAvulsa::Duplicar() {
    TDBQuery& q = m_vcto;
    if (!q.Active() || q.IsEmpty() || q.State() != TDataSetState::dsBrowse)
        return;
    const OrigemPlano o(q, m_lado);
    const int p = o.Parcela + 1;
    // Worked out before the new row is appended, so a number that is too long raises without
    // leaving a half-made record. From "123/2" the copy is "123/3", or just "3" where
    // NFDaCopiaNumero is set.
    const QString nf = m_lado.NFDaCopiaNumero
                           ? QString::number(p)
                           : documentoDaParcela(documentoBaseAv(o.NF), p, m_lado.TamanhoNF);
    novaLinha();
    campoAv(q, "PARCELA").SetAsInteger(p);
    campoAv(q, "DIAVCTO").SetValue(o.DiaFixo > 0 ? QVariant(o.DiaFixo) : QVariant(0));
    campoAv(q, "VALOR").SetAsCurrency(o.Valor);
    campoAv(q, "TIPOPAGTO").SetAsString(o.TipoPagto);
    campoAv(q, "N_PARC").SetValue(o.NParc);
    const QDate base = o.DiaFixo > 0 ? DiaFixoNoMes(o.Vcto, o.DiaFixo) : o.Vcto;
    campoAv(q, "VCTO").SetAsDateTime(meiaNoiteAv(base.addDays(30)));
    campoAv(q, "DATA").SetValue(o.Data);
    campoAv(q, "NF").SetAsString(nf);
    campoAv(q, "OBS").SetAsString(o.Obs);
    o.copiarPara(q);
    // Salvar finds the dataset inserting, so the copy gets a new code and cleared payment fields.
    Salvar();
}

bool PagarAvulso::ConsultarCodigo(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    if (digitos.isEmpty())
        return true;
    bool ok = false;
    // The conversion fails when the digits exceed an int, and the search then reports "not found"
    // without running a query.
    const int codigo = digitos.toInt(&ok);
    if (!ok) // longer than any code
        return false;
    m_tela.ConsultaVcto(codigo);
    m_tela.Conexao().Rollback();
    return !m_tela.ZTVcto().IsEmpty();
}

bool PagarAvulso::ConsultarNF(const QString& texto) {
    if (texto.isEmpty())
        return true;
    // -1 means no code, which makes ConsultaVcto search by document number.
    m_tela.ConsultaVcto(-1, texto);
    m_tela.Conexao().Rollback();
    return !m_tela.ZTVcto().IsEmpty();
}

} // namespace talvex::finance
