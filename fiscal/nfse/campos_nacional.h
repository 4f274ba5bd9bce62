/*
 * Sorts pointers to the group tables into arrays by document, DPS or NFS-e, and by layout. One
 * layout is covered by its common array together with its own versioned one; neither is complete
 * alone. The IBS/CBS tables are not repeated here, as they have their own array, campos::grupos.
 */
#pragma once

// Every group of the national DPS and NFS-e, by the layouts that hold it, for the checks against each
// layout's schema package.

#include "fiscal/nfse/campos_nacional_dps.h"
#include "fiscal/nfse/campos_nacional_nfse.h"
#include "fiscal/nfse/campos_nacional_serv.h"
#include "fiscal/nfse/campos_nacional_valores.h"

namespace talvex::nfse::campos::nacional {

// Tables that serve both layouts unchanged; one that comes to differ must move to the two
// versioned arrays. The pessoa qualifier matters: a bare fornec can resolve to the five-row table
// of the enclosing campos namespace.
inline constexpr const GrupoDescrito* gruposComuns[] = {&subst::grupo,
                                                        &pessoa::toma::grupo,
                                                        &pessoa::interm::grupo,
                                                        &pessoa::fornec::grupo,
                                                        &prest::grupo,
                                                        &regTrib::grupo,
                                                        &locPrest::grupo,
                                                        &cServ::grupo,
                                                        &comExt::grupo,
                                                        &vServPrest::grupo,
                                                        &vDescCondIncond::grupo,
                                                        &vDedRed::grupo,
                                                        &docDedRed::grupo,
                                                        &docDedRed::NFSeMun::grupo,
                                                        &docDedRed::NFNFS::grupo,
                                                        &tribMun::exigSusp::grupo,
                                                        &tribFed::grupo,
                                                        &tribFed::piscofins::grupo,
                                                        &totTrib::grupo,
                                                        &totTrib::vTotTrib::grupo,
                                                        &totTrib::pTotTrib::grupo};

// The unversioned tables describe the later layout: infDPS::grupo has nine rows, cMotivoEmisTI
// among them.
inline constexpr const GrupoDescrito* gruposV101[] = {
    &infDPS::grupo,  &obra::grupo,       &atvEvento::grupo, &infoCompl::grupo, &infoCompl::gItemPed::grupo,
    &tribMun::grupo, &tribMun::BM::grupo};

// infDPS::v100::grupo has eight rows, without cMotivoEmisTI. lsadppu and explRod appear in this
// array only.
inline constexpr const GrupoDescrito* gruposV100[] = {
    &infDPS::v100::grupo,    &lsadppu::grupo,       &obra::v100::grupo,        &atvEvento::v100::grupo,
    &infoCompl::v100::grupo, &tribMun::v100::grupo, &tribMun::v100::BM::grupo, &explRod::grupo};

// The groups the national system adds in the NFS-e, against the NFS-e schema of each layout.
inline constexpr const GrupoDescrito* gruposNFSeComuns[] = {&emitente::grupo, &enderNac::grupo};
// To be joined with gruposNFSeComuns, not with the DPS arrays.
inline constexpr const GrupoDescrito* gruposNFSeV101[] = {&infNFSe::grupo, &valoresNFSe::grupo};
// The same two groups in their first-layout tables.
inline constexpr const GrupoDescrito* gruposNFSeV100[] = {&infNFSe::v100::grupo, &valoresNFSe::v100::grupo};

} // namespace talvex::nfse::campos::nacional
