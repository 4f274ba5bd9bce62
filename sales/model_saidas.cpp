/*
 * Loads the items of the given sales into the shared item query and walks them once, adding a
 * message for each required field that is blank. The messages are shown together and also
 * returned, so an empty result tells the caller that no problem was found. The queries are
 * borrowed and must outlive the object.
 */
#include "sales/model_saidas.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"

// The data module is read at once, so dm must exist before this constructor runs.
TModeloSaidas::TModeloSaidas()
    : TModeloSaidas(talvex::sales::ConsultasItemSaidas{dm->ZQItemVenda.get(), dm->ZQuery.get()}) {}

TModeloSaidas::TModeloSaidas(const talvex::sales::ConsultasItemSaidas& consultas)
    : ItemSaidasDAO(std::make_unique<TModeloDAOItemSaidas>(consultas)), m_itens(*consultas.ZQItemVenda) {}

TModeloSaidas::~TModeloSaidas() = default;

QString TModeloSaidas::ValidarDadosCFE(const QString& aIDsSaida) {
    // Either lookup leaves its rows in the query m_itens refers to, which is why the loop takes no
    // result from it.
    if (Edicao == QLatin1String("Gorvini"))
        ItemSaidasDAO->ConsultarIDRecepcao(aIDsSaida);
    else
        ItemSaidasDAO->ConsultarIDSaida(aIDsSaida, QStringLiteral("0"), QStringLiteral("0"));
    TDBQuery& itens = m_itens;
    QString erros;
    const auto texto = [&](const char* campo) {
        return itens.FieldByName(QString::fromLatin1(campo)).AsString();
    };
    const auto falta = [&](const char* campo) { return texto(campo).trimmed().isEmpty(); };
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString descricao = texto("DESC_ITEM").trimmed();
        // The waiver covers CFOP, CSOSN and NCM only; unit and description are required either
        // way.
        if (!DispensaValidacaoCFE) {
            if (falta("NUMCFOP"))
                erros += QStringLiteral("Cadastre o CFOP do item ") + descricao + QStringLiteral("!\r");
            if (falta("SIT_TRIB"))
                erros += QStringLiteral("Cadastre o CSOSN do item ") + descricao + QStringLiteral("!\r");
            if (falta("NCM_ITEM"))
                erros += QStringLiteral("Cadastre o NCM do item ") + descricao + QStringLiteral("!\r");
        }
        if (falta("UNIDADE"))
            erros += QStringLiteral("Cadastre a Unidade do item ") + descricao + QStringLiteral("!\r");
        // With no description to name the item by, the message uses its number.
        if (descricao.isEmpty())
            erros += QStringLiteral("Cadastre a Descrição do item n° ") + texto("N_ITEM").trimmed() +
                     QStringLiteral("!\r");
    }
    if (!erros.isEmpty())
        MessageDlg(erros, mtWarning, {mbOK});
    return erros;
}
