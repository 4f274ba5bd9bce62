// The item's tax model and the choice of the normal-regime ICMS group.

#include "fiscal/nfe/nfe_imposto.h"

void TImposto::Assign(const TImposto& Source) {
    vTotTrib = Source.vTotTrib;
    ICMS.Assign(Source.ICMS);
    IPI.Assign(Source.IPI);
    II.Assign(Source.II);
    PIS.Assign(Source.PIS);
    PISST.Assign(Source.PISST);
    COFINS.Assign(Source.COFINS);
    COFINSST.Assign(Source.COFINSST);
    ISSQN.Assign(Source.ISSQN);
    ICMSUFDest.Assign(Source.ICMSUFDest);
    ISel.Assign(Source.ISel);
    IBSCBS.Assign(Source.IBSCBS);
}

namespace talvex::nfe::imposto {

QString NomeGrupoICMS(TCSTIcms CST, int versao) {
    switch (CST) {
    case TCSTIcms::cst00:
        return QStringLiteral("00");
    case TCSTIcms::cst10:
        return QStringLiteral("10");
    case TCSTIcms::cstPart10:
    case TCSTIcms::cstPart90:
        return QStringLiteral("Part");
    case TCSTIcms::cst20:
        return QStringLiteral("20");
    case TCSTIcms::cst30:
        return QStringLiteral("30");
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst50:
        return QStringLiteral("40");
    case TCSTIcms::cst51:
        return QStringLiteral("51");
    case TCSTIcms::cst60:
        return QStringLiteral("60");
    case TCSTIcms::cst70:
        return QStringLiteral("70");
    case TCSTIcms::cst80:
        return QStringLiteral("80");
    case TCSTIcms::cst81:
        return QStringLiteral("81");
    case TCSTIcms::cst90:
        return QStringLiteral("90");
    case TCSTIcms::cstRep41:
        return QStringLiteral("ST");
    case TCSTIcms::cstRep60:
        return versao >= 400 ? QStringLiteral("ST") : QStringLiteral("60");
    default:
        return QString();
    }
}

} // namespace talvex::nfe::imposto
