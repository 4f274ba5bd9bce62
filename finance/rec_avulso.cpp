/*
 * Binds the stand-alone account rules of ContaAvulsa to the receivables screen: it works on the
 * screen's own instalment dataset and connection, so a lookup by code changes what that screen has
 * open.
 */
#include "finance/rec_avulso.h"

#include "finance/recebimentos.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace talvex::finance {

RecAvulso::RecAvulso(TRecebimentos& tela, const QString& usuario)
    : ContaAvulsa(LadoAvulso::Receber(), tela.ZTVcto(), tela.DSVcto(), *tela.Dados().ZConnectionDB, usuario),
      m_tela(tela) {}

void RecAvulso::Fechar() {
    m_tela.FecharDetalhe();
}

bool RecAvulso::ConsultarCodigo(const QString& texto) {
    // Nine digits at most keep toInt in range: 999999999 fits a 32-bit int, while ten digits may
    // not.
    static const QRegularExpression numero(QStringLiteral("^\\s*[0-9]{1,9}\\s*$"));
    if (!numero.match(texto).hasMatch())
        return false;
    const int codigo = texto.trimmed().toInt();
    TDBQuery& q = vcto();
    // A dataset in the middle of an edit is not searched, because moving the cursor would disturb
    // the pending row.
    if (q.Active() && q.State() == TDataSetState::dsBrowse &&
        q.Locate(QStringLiteral("CODREC_AVULSO"), codigo))
        return true;
    const bool existe =
        conexao()
            .ExecSQLScalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODREC_AVULSO" = :p1)"),
                           {{QStringLiteral("p1"), codigo}})
            .toInt() > 0;
    // A pending edit is dropped here, once the code is known to exist; an unknown code leaves it
    // alone.
    if (existe) {
        // Older than the page's rows: the page shows that code's instalments.
        if (q.Active() && q.State() != TDataSetState::dsBrowse)
            q.Cancel();
        q.Close();
        q.SQL.SetText(QStringLiteral(R"(select * from "VCTOVENDA" where "CODREC_AVULSO" = :p1 )"
                                     R"(order by "PARCELA", "ID_VCTOVENDA")"));
        q.ParamByName(QStringLiteral("p1")).SetValue(codigo);
        q.Open();
    }
    conexao().Rollback();
    return existe;
}

bool RecAvulso::PedeLancamentoConta(const QString& t) {
    return t == QLatin1String("BOLETO") || t == QLatin1String("ORDEM PAGAMENTO") ||
           t == QLatin1String("CARTAO DEBITO") || t == QLatin1String("CARTAO CREDITO");
}

} // namespace talvex::finance
